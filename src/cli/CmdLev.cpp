#include "cli/CliDocuments.h"
#include "level/LevelBackdrop.h"

#include <map>

namespace kinora::cli {

namespace {

std::string wallsJson(const LevelBackdrop &backdrop)
{
    std::string out = "{\"walls\": [";
    bool first = true;
    for (const LevelWall &w : backdrop.levItems) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X1\": " + jsonNumber(w.x1) + ", \"Z1\": " + jsonNumber(w.z1)
            + ", \"X2\": " + jsonNumber(w.x2) + ", \"Z2\": " + jsonNumber(w.z2) + ", \"Adjoined\": "
            + (w.adjoined ? "true" : "false") + ", \"Layer\": " + std::to_string(w.layer) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// Per layer, lowest first: a count line, then each wall of the layer in file order.
std::string wallsText(const LevelBackdrop &backdrop)
{
    std::map<std::int32_t, std::vector<const LevelWall *>> layers;
    for (const LevelWall &w : backdrop.levItems)
        layers[w.layer].push_back(&w);
    std::string out;
    for (const auto &[layer, walls] : layers) {
        std::size_t adjoined = 0;
        for (const LevelWall *w : walls)
            adjoined += w->adjoined ? 1 : 0;
        out += "Layer " + std::to_string(layer) + ": " + std::to_string(walls.size()) + " walls, "
            + std::to_string(adjoined) + " adjoined\n";
        for (const LevelWall *w : walls)
            out += "  " + jsonNumber(w->x1) + " " + jsonNumber(w->z1) + " -> " + jsonNumber(w->x2)
                + " " + jsonNumber(w->z2) + (w->adjoined ? " adjoined\n" : " plain\n");
    }
    if (layers.empty())
        out = "No walls\n";
    return out;
}

int lev(const Arguments &args)
{
    args.expectPositional(1);
    LevelBackdrop backdrop;
    readLevFile(backdrop, args.positional()[0]);
    print(args.has(QStringLiteral("--json")) ? wallsJson(backdrop) : wallsText(backdrop));
    return 0;
}

const Registrar registrar({QStringLiteral("lev"),
                           QStringLiteral("lev FILE [--json]"),
                           {{QStringLiteral("--json"), 0}},
                           false,
                           lev});

} // namespace

} // namespace kinora::cli
