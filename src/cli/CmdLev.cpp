#include "cli/CliDocuments.h"
#include "exchange/LevelBackdrop.h"

#include <map>

namespace kinora::cli {

namespace {

std::string WallsJson(const LevelBackdrop &backdrop)
{
    std::string out = "{\"walls\": [";
    bool first = true;
    for (const TLEVWall &w : backdrop.LEVItems) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X1\": " + JsonNumber(w.X1) + ", \"Z1\": " + JsonNumber(w.Z1)
            + ", \"X2\": " + JsonNumber(w.X2) + ", \"Z2\": " + JsonNumber(w.Z2) + ", \"Adjoined\": "
            + (w.Adjoined ? "true" : "false") + ", \"Layer\": " + std::to_string(w.Layer) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// Per layer, lowest first: a count line, then each wall of the layer in file order.
std::string WallsText(const LevelBackdrop &backdrop)
{
    std::map<std::int32_t, std::vector<const TLEVWall *>> layers;
    for (const TLEVWall &w : backdrop.LEVItems)
        layers[w.Layer].push_back(&w);
    std::string out;
    for (const auto &[layer, walls] : layers) {
        std::size_t adjoined = 0;
        for (const TLEVWall *w : walls)
            adjoined += w->Adjoined ? 1 : 0;
        out += "Layer " + std::to_string(layer) + ": " + std::to_string(walls.size()) + " walls, "
            + std::to_string(adjoined) + " adjoined\n";
        for (const TLEVWall *w : walls)
            out += "  " + JsonNumber(w->X1) + " " + JsonNumber(w->Z1) + " -> " + JsonNumber(w->X2)
                + " " + JsonNumber(w->Z2) + (w->Adjoined ? " adjoined\n" : " plain\n");
    }
    if (layers.empty())
        out = "No walls\n";
    return out;
}

int Lev(const Arguments &args)
{
    args.expectPositional(1);
    LevelBackdrop backdrop;
    ReadLEVFile(backdrop, args.positional()[0]);
    Print(args.has(QStringLiteral("--json")) ? WallsJson(backdrop) : WallsText(backdrop));
    return 0;
}

const Registrar registrar({QStringLiteral("lev"),
                           QStringLiteral("lev FILE [--json]"),
                           {{QStringLiteral("--json"), 0}},
                           false,
                           Lev});

} // namespace

} // namespace kinora::cli
