/* The plain C reference of checking a path against a level: the walls of the level's sectors read
   with one fgets and sscanf per line, the sectors binned by their bounds in a uniform grid, and
   each frame of the script tested against the sectors of its cell by the even-odd rule. Prints
   the number of frames that lie in some sector. Usage: grid_checker SCRIPT.VUE LEVEL.LEV */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Walls of the whole level sit in one flat array, and each sector owns a run of it, so a test for
   one sector walks neighbouring memory. The level must be read in full before the bounds, the grid
   and the frame tests, which all index these arrays. Coordinates are copied into the wall, so the
   vertices can be dropped once reading ends. */
typedef struct
{
    double x1, z1, x2, z2;
} Wall;

/* The walls of the sector are firstWall up to, but not including, firstWall + walls. The bounds
   are set in main, not while reading, and mean nothing for a sector with no walls. */
typedef struct
{
    size_t firstWall, walls;
    double xLow, xHigh, zLow, zHigh;
} Sector;

/* Doubles the needed count, so appending one item at a time seldom reallocates: need 3 with
   capacity 2 gives 6. The block may move, so the caller must store the result. An array starts as
   NULL with capacity 0; running out of memory ends the program with status 3. */
static void *grow(void *p, size_t *capacity, size_t need, size_t size)
{
    if (need <= *capacity)
        return p;
    *capacity = need * 2;
    p = realloc(p, *capacity * size);
    if (p == NULL)
        exit(3);
    return p;
}

static Wall *walls;
static size_t wallCount, wallCapacity;
static Sector *sectors;
static size_t sectorCount, sectorCapacity;

static void readLevel(FILE *file)
{
    static char line[4096];
    double *xs = NULL, *zs = NULL;
    size_t vertexCount = 0, vertexCapacity = 0, zCapacity = 0;
    while (fgets(line, sizeof line, file)) {
        const char *p = line + strspn(line, " \t");
        double x, z;
        int left, right;
        if (strncmp(p, "SECTOR ", 7) == 0) {
            sectors = grow(sectors, &sectorCapacity, sectorCount + 1, sizeof *sectors);
            sectors[sectorCount].firstWall = wallCount;
            sectors[sectorCount].walls = 0;
            ++sectorCount;
            /* Wall indices count from 0 within their sector, so the vertices start over while the
               buffers are kept. */
            vertexCount = 0;
        } else if (sscanf(p, "X: %lf Z: %lf", &x, &z) == 2) {
            xs = grow(xs, &vertexCapacity, vertexCount + 1, sizeof *xs);
            /* grow updates the capacity it is given, so zs needs its own; sharing one would leave
               zs unallocated after xs has grown. */
            zs = grow(zs, &zCapacity, vertexCount + 1, sizeof *zs);
            xs[vertexCount] = x;
            zs[vertexCount] = z;
            ++vertexCount;
        } else if (sectorCount > 0 && sscanf(p, "WALL LEFT: %d RIGHT: %d", &left, &right) == 2) {
            /* Vertices must precede the walls that use them; an index outside the current sector's
               list ends the program with status 4. */
            if (left < 0 || right < 0 || (size_t)left >= vertexCount
                || (size_t)right >= vertexCount)
                exit(4);
            walls = grow(walls, &wallCapacity, wallCount + 1, sizeof *walls);
            walls[wallCount].x1 = xs[left];
            walls[wallCount].z1 = zs[left];
            walls[wallCount].x2 = xs[right];
            walls[wallCount].z2 = zs[right];
            ++wallCount;
            ++sectors[sectorCount - 1].walls;
        }
    }
    free(xs);
    free(zs);
}

static int contains(const Sector *s, double x, double z)
{
    int inside = 0;
    for (size_t k = s->firstWall; k < s->firstWall + s->walls; ++k) {
        const Wall *w = &walls[k];
        /* The wall counts if a ray from the point towards greater x crosses it. For a wall from
           (0, 0) to (10, 10) and z = 5 the crossing is at x = 5, so x = 3 toggles and x = 7
           doesn't. The strict comparison on both ends counts a vertex shared by two walls
           consistently, and rules out level walls, whose z difference would divide by zero. */
        if ((w->z1 > z) != (w->z2 > z)
            && x < w->x1 + (z - w->z1) * (w->x2 - w->x1) / (w->z2 - w->z1))
            inside = !inside;
    }
    return inside;
}

int main(int argc, char **argv)
{
    FILE *script, *level;
    if (argc != 3 || (script = fopen(argv[1], "r")) == NULL
        || (level = fopen(argv[2], "r")) == NULL)
        return 2;
    readLevel(level);
    fclose(level);

    /* The grid: about one cell per sector over the bounds of all walls. */
    double xLow = INFINITY, xHigh = -INFINITY, zLow = INFINITY, zHigh = -INFINITY;
    for (size_t s = 0; s < sectorCount; ++s) {
        Sector *sector = &sectors[s];
        sector->xLow = sector->zLow = INFINITY;
        sector->xHigh = sector->zHigh = -INFINITY;
        for (size_t k = sector->firstWall; k < sector->firstWall + sector->walls; ++k) {
            sector->xLow = fmin(sector->xLow, fmin(walls[k].x1, walls[k].x2));
            sector->xHigh = fmax(sector->xHigh, fmax(walls[k].x1, walls[k].x2));
            sector->zLow = fmin(sector->zLow, fmin(walls[k].z1, walls[k].z2));
            sector->zHigh = fmax(sector->zHigh, fmax(walls[k].z1, walls[k].z2));
        }
        if (sector->walls > 0) {
            xLow = fmin(xLow, sector->xLow);
            xHigh = fmax(xHigh, sector->xHigh);
            zLow = fmin(zLow, sector->zLow);
            zHigh = fmax(zHigh, sector->zHigh);
        }
    }
    size_t side = 1;
    while (side * side < sectorCount)
        ++side;
    size_t columns = side, rows = side;
    double width = xHigh - xLow, height = zHigh - zLow;
    /* Also true when no wall was read, as the bounds are then still infinite; one cell is enough. */
    if (!(width > 0) || !(height > 0)) {
        width = height = 1;
        columns = rows = 1;
    } else if (width > height) {
        /* Follows the shape of the level: 10 sectors over 200 by 100 give side 4, rows 2 and
           columns 10 / 2 + 1 = 6. */
        rows = (size_t)fmax(1.0, side * height / width);
        columns = sectorCount / rows + 1;
    } else {
        columns = (size_t)fmax(1.0, side * width / height);
        rows = sectorCount / columns + 1;
    }
    const double cellWidth = width / columns, cellHeight = height / rows;
    size_t *counts = calloc(columns * rows + 1, sizeof *counts);
/* Declares the four inclusive cell indices in the current scope. The clamp puts a sector's edge at
   xHigh, which would give index columns, into the last column. Frames must be mapped by the same
   formula, or a frame could miss a sector listed in its cell. */
#define CELL_RANGE(s, c0, c1, r0, r1)                                                              \
    size_t c0 = (size_t)fmin(columns - 1, fmax(0, ((s)->xLow - xLow) / cellWidth));                \
    size_t c1 = (size_t)fmin(columns - 1, fmax(0, ((s)->xHigh - xLow) / cellWidth));               \
    size_t r0 = (size_t)fmin(rows - 1, fmax(0, ((s)->zLow - zLow) / cellHeight));                  \
    size_t r1 = (size_t)fmin(rows - 1, fmax(0, ((s)->zHigh - zLow) / cellHeight))
    for (size_t s = 0; s < sectorCount; ++s) {
        if (sectors[s].walls == 0)
            continue;
        CELL_RANGE(&sectors[s], c0, c1, r0, r1);
        /* Counted one slot late, so that the running sum turns counts into start offsets: cells
           holding 2, 0 and 1 sectors give 0, 2, 2, 3, and cell k spans counts[k] to counts[k + 1]. */
        for (size_t r = r0; r <= r1; ++r)
            for (size_t c = c0; c <= c1; ++c)
                ++counts[r * columns + c + 1];
    }
    for (size_t k = 1; k <= columns * rows; ++k)
        counts[k] += counts[k - 1];
    size_t *cells = malloc((counts[columns * rows] + 1) * sizeof *cells);
    size_t *fill = malloc((columns * rows + 1) * sizeof *fill);
    /* The second pass advances a copy as write positions, because counts is still needed for the
       lookups. */
    memcpy(fill, counts, (columns * rows + 1) * sizeof *fill);
    for (size_t s = 0; s < sectorCount; ++s) {
        if (sectors[s].walls == 0)
            continue;
        CELL_RANGE(&sectors[s], c0, c1, r0, r1);
        for (size_t r = r0; r <= r1; ++r)
            for (size_t c = c0; c <= c1; ++c)
                cells[fill[r * columns + c]++] = s;
    }

    /* The frames: "transform NAME m1 ... m9 X Y Z", the level's X and Z being the script's X
       and Y. */
    static char line[4096];
    unsigned long long inside = 0;
    while (fgets(line, sizeof line, script)) {
        const char *p = line + strspn(line, " \t");
        double m[9], x, z, y;
        if (strncmp(p, "transform", 9) != 0)
            continue;
        p += 9;
        p += strspn(p, " \t");
        /* A quoted name may contain blanks, so it is skipped to its closing quote. */
        if (*p == '"') {
            const char *close = strchr(p + 1, '"');
            if (close == NULL)
                continue;
            p = close + 1;
        } else {
            p += strcspn(p, " \t");
        }
        if (sscanf(p, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &m[0], &m[1], &m[2], &m[3],
                   &m[4], &m[5], &m[6], &m[7], &m[8], &x, &z, &y)
            != 12)
            continue;
        /* Outside the bounds no sector can match. The negated form also drops NaN, and what passes
           gives no negative index below. */
        if (!(x >= xLow && x <= xHigh && z >= zLow && z <= zHigh))
            continue;
        const size_t c = (size_t)fmin(columns - 1, (x - xLow) / cellWidth);
        const size_t r = (size_t)fmin(rows - 1, (z - zLow) / cellHeight);
        const size_t cell = r * columns + c;
        for (size_t k = counts[cell]; k < counts[cell + 1]; ++k)
            if (contains(&sectors[cells[k]], x, z)) {
                ++inside;
                /* Overlapping sectors count a frame once. */
                break;
            }
    }
    fclose(script);
    printf("%llu\n", inside);
    free(cells);
    free(fill);
    free(counts);
    free(walls);
    free(sectors);
    return 0;
}
