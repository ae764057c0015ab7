#include "exchange/VueImport.h"

#include "common/Error.h"
#include "common/TextLineReader.h"
#include "exchange/VueReader.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace kinora {

namespace {

std::string_view unquoted(std::string_view word)
{
    if (!word.empty() && word.front() == '"')
        word.remove_prefix(1);
    if (!word.empty() && word.back() == '"')
        word.remove_suffix(1);
    return word;
}

// The places a number word was written with: the digits after its point, less its exponent.
std::int8_t decimalsOf(std::string_view word)
{
    int places = 0;
    std::size_t i = word.find('.');
    if (i != std::string_view::npos) {
        ++i;
        while (i < word.size() && static_cast<unsigned>(word[i] - '0') <= 9) {
            ++places;
            ++i;
        }
    } else {
        i = 0;
        while (i < word.size() && word[i] != 'e' && word[i] != 'E')
            ++i;
    }
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        int exponent = 0;
        bool negative = false;
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            negative = word[i++] == '-';
        while (i < word.size() && static_cast<unsigned>(word[i] - '0') <= 9 && exponent < 1000)
            exponent = exponent * 10 + (word[i++] - '0');
        places += negative ? exponent : -exponent;
    }
    return static_cast<std::int8_t>(std::clamp(places, 0, 20));
}

bool sameWritten(const WrittenMatrix &a, const WrittenMatrix &b)
{
    for (std::size_t k = 0; k < 9; ++k)
        if (a.values[k] != b.values[k] || std::signbit(a.values[k]) != std::signbit(b.values[k])
            || a.decimals[k] != b.decimals[k])
            return false;
    return true;
}

// A word of the script `bytes` read as a number, and the places it was written with.
double number(std::string_view bytes, std::string_view word, std::int8_t &places)
{
    double value;
    int fractionDigits;
    if (readShortVueNumber(bytes, word, value, fractionDigits)) {
        places = static_cast<std::int8_t>(fractionDigits);
        return value;
    }
    places = decimalsOf(word);
    return readVueNumber(bytes, word);
}

double number(std::string_view bytes, std::string_view word)
{
    return readVueNumber(bytes, word);
}

QString count(std::int64_t n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// What the keep-orientation import carries from frame to frame: a frame of the same matrix as
// the one before takes its fit, and a degenerate or locked matrix takes angles from the
// orientation before.
struct FitChain
{
    FrameOrientation previous;
    WrittenMatrix lastMatrix;
    OrientationFit lastFit;
    std::string_view lastMatrixText; // the nine words of lastMatrix as the script has them
    bool haveLast = false;

    const OrientationFit &next(const WrittenMatrix &matrix)
    {
        if (!haveLast || !sameWritten(matrix, lastMatrix))
            lastFit = fitOrientation(matrix, previous);
        lastMatrix = matrix;
        haveLast = true;
        previous = lastFit.orientation;
        return lastFit;
    }

    // Reads the matrix of a frame line of script and fits it; the frames of a leg that is not
    // gradiated all write one matrix, most often with the same words, which are then neither
    // read nor fitted again.
    const OrientationFit &next(std::string_view script, const VueFrameWords &line,
                               WrittenMatrix &matrix)
    {
        const auto from = static_cast<std::size_t>(line.words[1].data() - script.data());
        const auto to
            = static_cast<std::size_t>(line.words[9].data() - script.data()) + line.words[9].size();
        const std::string_view text = script.substr(from, to - from);
        if (haveLast && text == lastMatrixText) {
            matrix = lastMatrix;
            return lastFit;
        }
        for (std::size_t k = 0; k < 9; ++k)
            matrix.values[k] = number(script, line.words[1 + k], matrix.decimals[k]);
        lastMatrixText = text;
        return next(matrix);
    }
};

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameFit(const OrientationFit &a, const OrientationFit &b)
{
    return a.zeroSignsOnly == b.zeroSignsOnly && sameBits(a.orientation.pitch, b.orientation.pitch)
        && sameBits(a.orientation.yaw, b.orientation.yaw)
        && sameBits(a.orientation.roll, b.orientation.roll)
        && sameBits(a.orientation.scale, b.orientation.scale) && a.reproduced == b.reproduced
        && a.degenerate == b.degenerate && sameBits(a.deviation, b.deviation);
}

void countFit(VueImportReport &report, const OrientationFit &fit)
{
    if (fit.degenerate)
        ++report.degenerateFrames;
    if (!fit.reproduced && !fit.degenerate && !fit.zeroSignsOnly) {
        ++report.approximatedFrames;
        report.largestDeviation = std::max(report.largestDeviation, fit.deviation);
    }
}

// Room for the frames of the rest of a script, rest bytes, at the rate of frames per byte that
// a part of it has shown, and more: memory reserved but never filled is not taken from the
// machine, while growing a full list at the end would copy it all.
void reserveForRest(PathDocument &document, std::size_t frames, std::size_t bytes, std::size_t rest)
{
    const double rate
        = static_cast<double>(frames) / static_cast<double>(std::max<std::size_t>(bytes, 1));
    document.reserve(static_cast<std::size_t>(document.count()) + frames
                     + static_cast<std::size_t>(rate * static_cast<double>(rest) * 1.25) + 1024);
}

// The keep-orientation import of a long script reads and fits pieces of whole lines on several
// threads at once. A piece starts as the script does, with no frame before; its first frames
// are then fitted again from the frames before it until one fits as it did (which the first
// frame most often does: only degenerate and locked matrices and runs of one matrix depend on
// the frames before), after which every frame of the piece fits as it did too. The frames thus
// come out exactly as one pass over the script gives them.
struct KeptFrame
{
    double x = 0.0, y = 0.0, z = 0.0;
    OrientationFit fit;
};

// The pieces of a script read in pieces that the keep-orientation import takes at once: enough
// for every thread.
constexpr std::size_t KeptPieces = 32;

// First frames of a piece kept to be fitted again; a piece whose frames need more is read again.
constexpr std::size_t SettledWithin = 32;

struct ScriptPiece
{
    std::string_view bytes; // whole lines
    std::size_t offset = 0; // of bytes in the script
    FitChain start; // the chain it is read from
    std::vector<KeptFrame> frames;
    std::vector<WrittenMatrix> firstMatrices; // of its first frames
    FitChain end; // after its last frame
    std::exception_ptr error; // of a line, whose offset is that in the script
    bool endOfFile = false; // the end-of-file mark ends the script within the piece
};

void readPiece(ScriptPiece &piece, std::string_view script, const VueImportOptions &options)
{
    piece.frames.clear();
    piece.firstMatrices.clear();
    piece.error = nullptr;
    piece.endOfFile = false;
    std::string_view bytes = piece.bytes;
    // Nothing after the mark counts, wherever it stands.
    if (const void *mark = std::memchr(bytes.data(), 26, bytes.size())) {
        bytes = bytes.substr(
            0, static_cast<std::size_t>(static_cast<const char *>(mark) - bytes.data()));
        piece.endOfFile = true;
    }
    const std::string_view object(options.object.constData(), std::size_t(options.object.size()));
    FitChain chain = piece.start;
    try {
        scanVueFrames(bytes, [&](const VueFrameWords &line) {
            if (!options.object.isNull() && !sameVueObject(line.words[0], object))
                return;
            KeptFrame f;
            f.x = number(script, line.words[10]);
            f.z = number(script, line.words[11]);
            f.y = number(script, line.words[12]);
            WrittenMatrix matrix;
            f.fit = chain.next(script, line, matrix);
            if (piece.firstMatrices.size() < SettledWithin)
                piece.firstMatrices.push_back(matrix);
            piece.frames.push_back(f);
        });
    } catch (const TextLineError &e) {
        piece.error = std::make_exception_ptr(TextLineError(e, piece.offset + e.offset()));
    } catch (...) {
        piece.error = std::current_exception();
    }
    piece.end = chain;
}

// Fits the first frames of a piece read from no frame before again from chain, the chain of the
// frames before it, and leaves chain after the piece; false when they do not settle within the
// frames kept for it.
bool settlePiece(ScriptPiece &piece, FitChain &chain)
{
    for (std::size_t i = 0; i < piece.frames.size(); ++i) {
        if (i == piece.firstMatrices.size())
            return false;
        const OrientationFit fit = chain.next(piece.firstMatrices[i]);
        const bool same = sameFit(fit, piece.frames[i].fit);
        piece.frames[i].fit = fit;
        if (same) {
            chain = piece.end;
            return true;
        }
    }
    if (!piece.frames.empty())
        chain.lastMatrixText = piece.end.lastMatrixText; // the words of its last frame
    return true;
}

// Threads that run job(k) for each k of a round whenever start() is called, each taking the next
// k not yet taken, until destroyed (which waits for the jobs started).
class PieceWorkers
{
public:
    PieceWorkers(unsigned count, std::function<void(unsigned)> job)
        : m_job(std::move(job))
    {
        try {
            for (unsigned k = 0; k < count; ++k)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            return; // with fewer threads: the pieces are cut for those there are
        }
    }
    PieceWorkers(const PieceWorkers &) = delete;
    PieceWorkers &operator=(const PieceWorkers &) = delete;
    ~PieceWorkers()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

    unsigned count() const { return static_cast<unsigned>(m_threads.size()); }

    // Runs job(k) for each k below active on the threads.
    void start(unsigned active)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_active = active;
            m_next = 0;
            m_pending = count();
            ++m_round;
        }
        m_wake.notify_all();
    }

    // Returns when the jobs started last are done.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_pending == 0; });
    }

private:
    void work()
    {
        unsigned seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_round != seen; });
            if (m_stop)
                return;
            seen = m_round;
            const unsigned active = m_active;
            lock.unlock();
            for (unsigned next = m_next++; next < active; next = m_next++)
                m_job(next);
            lock.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::function<void(unsigned)> m_job;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    unsigned m_round = 0;
    unsigned m_active = 0;
    std::atomic<unsigned> m_next = 0;
    unsigned m_pending = 0;
    bool m_stop = false;
};

// Reads the piece bytes of a script, whose bytesAfter bytes are still to come, with the chain of
// the frames before it; scriptStart when the piece starts the script.
void readKeptFrames(PathDocument &document, std::string_view bytes, const VueImportOptions &options,
                    VueImportReport &report, FitChain &chain, bool scriptStart,
                    std::size_t bytesAfter, bool &reserved)
{
    constexpr std::size_t smallestPiece = 64 << 10;
    constexpr std::size_t largestPiece = 512 << 10;
    // Pieces of a round per thread: the threads that finish theirs early take more.
    constexpr unsigned piecesPerThread = 3;
    unsigned threads = options.threads > 0
        ? static_cast<unsigned>(options.threads)
        : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (bytes.size() < 2 * smallestPiece)
        threads = 1;
    const std::size_t pieceBytes = std::clamp<std::size_t>(
        bytes.size() / (std::size_t(4) * threads), smallestPiece, largestPiece);
    std::size_t at = 0; // where the next piece starts
    const auto cut = [&](ScriptPiece &piece) {
        std::size_t stop = std::min(bytes.size(), at + pieceBytes);
        if (stop < bytes.size()) {
            const void *lf = std::memchr(bytes.data() + stop, '\n', bytes.size() - stop);
            stop = lf != nullptr
                ? static_cast<std::size_t>(static_cast<const char *>(lf) - bytes.data()) + 1
                : bytes.size();
        }
        piece.bytes = bytes.substr(at, stop - at);
        piece.offset = at;
        at = stop;
    };

    PathVertex vertex;
    vertex.steps = 1;
    // Appends the frames of a piece read from chain (settled) or from no frame before; true when
    // the script ends within it.
    const auto take = [&](ScriptPiece &piece, bool settled) {
        if (settled) {
            chain = piece.end;
        } else if (!settlePiece(piece, chain)) {
            piece.start = chain;
            readPiece(piece, bytes, options);
            chain = piece.end;
        }
        const std::size_t rest = bytes.size() - piece.offset - piece.bytes.size() + bytesAfter;
        if (!reserved && !piece.frames.empty() && rest > 0) {
            reserved = true;
            reserveForRest(document, piece.frames.size(), piece.bytes.size(), rest);
        }
        for (const KeptFrame &f : piece.frames) {
            vertex.x = f.x;
            vertex.y = f.y;
            vertex.z = f.z;
            vertex.pitch = f.fit.orientation.pitch;
            vertex.yaw = f.fit.orientation.yaw;
            vertex.roll = f.fit.orientation.roll;
            vertex.scale = f.fit.orientation.scale;
            document.append(vertex);
            countFit(report, f.fit);
        }
        report.frames += static_cast<std::int64_t>(piece.frames.size());
        if (piece.error)
            std::rethrow_exception(piece.error);
        return piece.endOfFile;
    };

    // The pieces of one round are read while those of the round before are appended.
    std::vector<ScriptPiece> rounds[2]
        = {std::vector<ScriptPiece>(std::size_t(threads) * piecesPerThread),
           std::vector<ScriptPiece>(std::size_t(threads) * piecesPerThread)};
    std::vector<ScriptPiece> *reading = nullptr; // the round the threads read
    PieceWorkers workers(threads > 1 ? threads : 0,
                         [&](unsigned k) { readPiece((*reading)[k], bytes, options); });
    if (workers.count() == 0) {
        ScriptPiece &piece = rounds[0][0];
        while (at < bytes.size()) {
            cut(piece);
            piece.start = chain;
            readPiece(piece, bytes, options);
            if (take(piece, true))
                return;
        }
        return;
    }
    unsigned used[2] = {};
    const auto launch = [&](int set) {
        used[set] = 0;
        for (; used[set] < workers.count() * piecesPerThread && at < bytes.size(); ++used[set]) {
            ScriptPiece &piece = rounds[set][used[set]];
            cut(piece);
            piece.start = FitChain();
        }
        reading = &rounds[set];
        workers.start(used[set]);
    };
    int set = 0;
    launch(set);
    for (bool first = true;; first = false) {
        workers.wait();
        const int done = set;
        set ^= 1;
        const bool more = at < bytes.size();
        if (more)
            launch(set);
        // The script's first piece starts as the script does: it is read from the chain.
        for (unsigned k = 0; k < used[done]; ++k)
            if (take(rounds[done][k], scriptStart && first && k == 0))
                return;
        if (!more)
            return;
    }
}

} // namespace

bool sameVueObject(std::string_view a, std::string_view b)
{
    a = unquoted(a);
    b = unquoted(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                   == std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {

// Counts a frame line of the object name into objects; last is the object of the frame before.
void countObject(std::vector<VueObject> &objects, std::size_t &last, std::string_view name)
{
    const auto named = [&](std::size_t k) {
        return sameVueObject(
            name,
            std::string_view(objects[k].name.constData(), std::size_t(objects[k].name.size())));
    };
    if (last < objects.size() && named(last)) {
        ++objects[last].frames;
        return;
    }
    for (std::size_t k = 0; k < objects.size(); ++k) {
        if (named(k)) {
            ++objects[k].frames;
            last = k;
            return;
        }
    }
    const std::string_view bare = unquoted(name);
    objects.push_back({QByteArray(bare.data(), qsizetype(bare.size())), 1});
    last = objects.size() - 1;
}

void addScriptObjects(std::string_view bytes, std::vector<VueObject> &objects, std::size_t &last)
{
    scanVueFrames(bytes,
                  [&](const VueFrameWords &frame) { countObject(objects, last, frame.words[0]); });
}

} // namespace

std::vector<VueObject> vueScriptObjects(std::string_view bytes)
{
    std::vector<VueObject> objects;
    std::size_t last = 0; // the object of the frame before: scripts name it many times in a row
    addScriptObjects(bytes, objects, last);
    return objects;
}

std::vector<VueObject> vueScriptObjects(TextPieces &text)
{
    std::vector<VueObject> objects;
    std::size_t last = 0;
    std::string_view piece;
    while (text.next(piece)) {
        try {
            addScriptObjects(piece, objects, last);
        } catch (const TextLineError &e) {
            throw TextLineError(e, text.offset() + e.offset());
        }
    }
    return objects;
}

namespace {

// The import of one script, piece by piece (see TextPieces): the frames, the chain of fits and
// the pending leg comment are carried from each piece to the next.
class ScriptReading
{
public:
    // With take, the vertices go there as they are read (see readVueScript()), and document
    // holds them only on their way.
    ScriptReading(PathDocument &document, const VueImportOptions &options,
                  std::vector<VueObject> *objects, const VertexRuns *take = nullptr)
        : m_document(document)
        , m_options(options)
        , m_objects(objects)
        , m_take(take)
        , m_object(options.object.constData(), std::size_t(options.object.size()))
        , m_keep(options.keepOrientation || options.fold)
        , m_reserved(take != nullptr)
    {
        m_vertex.scale = 1.0;
        m_vertex.steps = 1;
    }
    ScriptReading(const ScriptReading &) = delete;
    ScriptReading &operator=(const ScriptReading &) = delete;
    ~ScriptReading()
    {
        // The parts read on the threads refer to this reading.
        if (m_workers)
            m_workers->wait();
    }

    // A piece of whole lines followed by bytesAfter more bytes of the script. A line error
    // tells the line's offset in the piece; the frames read before it stay, one vertex each.
    void read(std::string_view bytes, std::size_t bytesAfter)
    {
        if (m_options.object.isNull() && !m_keep && startParts(bytes)) {
            readParts(bytes, bytesAfter);
            m_first = false;
            return;
        }
        handPendingParts();
        if (m_objects)
            countObjects(bytes);
        if (m_options.object.isNull() && !m_keep) {
            const int before = m_document.count();
            try {
                readVueText(m_document, bytes);
            } catch (const Error &) {
                m_report.frames += m_document.count() - before;
                throw;
            }
            m_report.frames += m_document.count() - before;
            reserveAfterFirstPiece(before, bytes.size(), bytesAfter);
        } else if (m_keep && !m_options.fold) {
            readKeptFrames(m_document, bytes, m_options, m_report, m_chain, m_first, bytesAfter,
                           m_reserved);
        } else {
            readFrames(bytes, bytesAfter);
        }
        // The words of the last matrix lie in this piece, which the next one replaces.
        m_chain.lastMatrixText = {};
        m_first = false;
        if (!m_options.fold)
            handRead();
    }

    // Reads the whole text.
    VueImportReport readAll(TextPieces &text);

    VueImportReport finish()
    {
        handPendingParts();
        if (!m_options.fold)
            return m_report;
        FoldedPath folded = foldFrames(m_frames);
        m_report.straightLegs = folded.straightLegs;
        m_report.gradiatedLegs = folded.gradiatedLegs;
        m_report.bezierLegs = folded.bezierLegs;
        m_report.jointsOnce = folded.jointsOnce;
        m_report.framesNotReproduced = folded.framesNotReproduced;
        m_document.reserve(static_cast<std::size_t>(m_document.count()) + folded.vertices.size());
        for (const PathVertex &v : folded.vertices)
            m_document.append(v);
        handRead();
        return m_report;
    }

    // A fold that fails on a bad line leaves the frames read until then, one vertex each.
    void keepFramesRead()
    {
        if (m_workers)
            m_workers->wait();
        handPendingParts();
        FitChain kept;
        for (const ScriptFrame &f : m_frames) {
            const FrameOrientation o = kept.next(f.matrix).orientation;
            PathVertex v = m_vertex;
            v.x = f.x;
            v.y = f.y;
            v.z = f.z;
            v.pitch = o.pitch;
            v.yaw = o.yaw;
            v.roll = o.roll;
            v.scale = o.scale;
            m_document.append(v);
        }
        m_frames.clear();
        handRead();
    }

private:
    // The plain import of a long piece reads parts of it on several threads at once, each into
    // vertices of its own; they are handed on in order while the parts of the next piece are
    // read.
    struct Part
    {
        std::string_view bytes; // whole lines
        std::size_t offset = 0; // of bytes in the piece
        PathDocument frames;
        // The object words of its frame lines, as runs of one word written alike.
        std::vector<std::pair<std::string_view, std::int64_t>> objectRuns;
        std::exception_ptr error; // of a line, whose offset is that in the piece
    };

    static constexpr std::size_t SmallestPart = 64 << 10;

    // Pieces of the text that the plain import takes at once.
    static constexpr std::size_t PlainPieces = 4;

    std::size_t piecesAtOnce() const
    {
        if (m_options.keepOrientation && !m_options.fold)
            return KeptPieces;
        return m_options.object.isNull() && !m_keep ? PlainPieces : 1;
    }

    unsigned threadCount() const
    {
        // The system is asked once: it reads a file to tell. More threads than this read faster
        // than the vertices can be handed on and written.
        static const unsigned machine = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        return m_options.threads > 0 ? static_cast<unsigned>(m_options.threads) : machine;
    }

    // Cuts the piece into parts and has the threads read them; false when it is read on this
    // thread alone. The vertices of the piece before stay pending until this one is read.
    bool startParts(std::string_view bytes)
    {
        const unsigned threads = threadCount();
        if (threads < 2 || bytes.size() < 2 * SmallestPart)
            return false;
        if (!m_workers) {
            m_workers = std::make_unique<PieceWorkers>(
                threads, [this](unsigned k) { readPart(m_parts[m_readSet][k]); });
            if (m_workers->count() < 2) {
                m_workers.reset();
                m_noWorkers = true;
            }
        }
        if (m_noWorkers)
            return false;
        // Nothing after the end-of-file mark counts, wherever it stands (pieces of a TextPieces
        // end before it).
        if (!m_piecesEndAtMark)
            if (const void *mark = std::memchr(bytes.data(), 26, bytes.size()))
                bytes = bytes.substr(
                    0, static_cast<std::size_t>(static_cast<const char *>(mark) - bytes.data()));
        m_readSet = m_pendingParts > 0 ? m_pendingSet ^ 1 : 0;
        std::vector<Part> &parts = m_parts[m_readSet];
        const std::size_t count
            = std::clamp<std::size_t>(bytes.size() / SmallestPart, 1, m_workers->count());
        if (parts.size() < count)
            parts.resize(count);
        const std::size_t partBytes = bytes.size() / count;
        std::size_t at = 0;
        std::size_t used = 0;
        while (used < count && at < bytes.size()) {
            std::size_t stop = used + 1 == count ? bytes.size() : at + partBytes;
            if (stop < bytes.size()) {
                const void *lf = std::memchr(bytes.data() + stop, '\n', bytes.size() - stop);
                stop = lf != nullptr
                    ? static_cast<std::size_t>(static_cast<const char *>(lf) - bytes.data()) + 1
                    : bytes.size();
            }
            parts[used].bytes = bytes.substr(at, stop - at);
            parts[used].offset = at;
            at = stop;
            ++used;
        }
        m_readParts = static_cast<unsigned>(used);
        m_workers->start(m_readParts);
        return true;
    }

    void readPart(Part &part) const
    {
        part.frames.mutableVertexList().clear();
        part.objectRuns.clear();
        part.error = nullptr;
        try {
            if (m_objects)
                visitVueObjectWords(part.bytes, [&part](std::string_view name) {
                    if (!part.objectRuns.empty() && part.objectRuns.back().first == name)
                        ++part.objectRuns.back().second;
                    else
                        part.objectRuns.emplace_back(name, 1);
                });
            readVueText(part.frames, part.bytes);
        } catch (const TextLineError &e) {
            part.error = std::make_exception_ptr(TextLineError(e, part.offset + e.offset()));
        } catch (...) {
            part.error = std::current_exception();
        }
    }

    // Hands on the vertices of the piece before while the parts of this one are read, then
    // takes this one's objects (while its bytes are there) and keeps its vertices pending.
    void readParts(std::string_view bytes, std::size_t bytesAfter)
    {
        try {
            handPendingParts();
        } catch (...) {
            m_workers->wait();
            throw;
        }
        m_workers->wait();
        std::vector<Part> &parts = m_parts[m_readSet];
        std::size_t frames = 0;
        for (unsigned k = 0; k < m_readParts; ++k) {
            Part &part = parts[k];
            if (m_objects)
                for (const auto &[name, count] : part.objectRuns)
                    countObjectRun(name, count);
            frames += part.frames.vertexList().size();
            if (part.error) {
                // The parts up to the failing line are handed on first.
                m_pendingSet = m_readSet;
                m_pendingParts = k + 1;
                handPendingParts();
                std::rethrow_exception(part.error);
            }
        }
        m_pendingSet = m_readSet;
        m_pendingParts = m_readParts;
        // A taker keeps the lists it is handed, which costs next to nothing: they go on at once.
        if (m_take)
            handPendingParts();
        if (!m_reserved && frames > 0 && bytesAfter > 0) {
            m_reserved = true;
            reserveForRest(m_document, frames, bytes.size(), bytesAfter);
        }
    }

    void handPendingParts()
    {
        const unsigned count = m_pendingParts;
        m_pendingParts = 0;
        for (unsigned k = 0; k < count; ++k) {
            std::vector<PathVertex> &frames = m_parts[m_pendingSet][k].frames.mutableVertexList();
            m_report.frames += static_cast<std::int64_t>(frames.size());
            if (m_take) {
                if (!frames.empty())
                    (*m_take)(frames);
            } else {
                for (const PathVertex &v : frames)
                    m_document.append(v);
            }
        }
    }

    // Hands on the vertices the document holds on their way.
    void handRead()
    {
        if (!m_take || m_document.vertexList().empty())
            return;
        (*m_take)(m_document.mutableVertexList());
        m_document.mutableVertexList().clear();
    }

    void countObjectRun(std::string_view name, std::int64_t frames)
    {
        if (!m_objects->empty() && name == m_lastWord) {
            (*m_objects)[m_lastObject].frames += frames;
            return;
        }
        countObject(*m_objects, m_lastObject, name);
        (*m_objects)[m_lastObject].frames += frames - 1;
        m_lastWord.assign(name);
    }

    void reserveAfterFirstPiece(int before, std::size_t bytes, std::size_t bytesAfter)
    {
        if (m_reserved || bytesAfter == 0 || m_document.count() == before)
            return;
        m_reserved = true;
        reserveForRest(m_document, static_cast<std::size_t>(m_document.count() - before), bytes,
                       bytesAfter);
    }

    void countObjects(std::string_view bytes)
    {
        // Scripts write one object's word many times in a row, as it stands.
        visitVueObjectWords(bytes, [&](std::string_view name) { countObjectRun(name, 1); });
    }

    void readFrames(std::string_view bytes, std::size_t bytesAfter)
    {
        if (!m_options.fold && !m_reserved) {
            m_reserved = true;
            m_document.reserve(static_cast<std::size_t>(m_document.count())
                               + (bytes.size() + bytesAfter) / 128);
        }
        scanVueFrames(
            bytes,
            [&](const VueFrameWords &line) {
                m_pendingLegStart = m_pendingLegStart || line.legStarts;
                if (!m_options.object.isNull() && !sameVueObject(line.words[0], m_object))
                    return;
                ++m_report.frames;
                ScriptFrame f;
                f.legStarts = m_pendingLegStart;
                m_pendingLegStart = false;
                f.x = number(bytes, line.words[10]);
                f.z = number(bytes, line.words[11]);
                f.y = number(bytes, line.words[12]);
                if (m_options.fold) {
                    // The fold fits the matrices it needs itself.
                    for (std::size_t k = 0; k < 9; ++k)
                        f.matrix.values[k] = number(bytes, line.words[1 + k], f.matrix.decimals[k]);
                    f.xDecimals = decimalsOf(line.words[10]);
                    f.zDecimals = decimalsOf(line.words[11]);
                    f.yDecimals = decimalsOf(line.words[12]);
                    m_frames.push_back(f);
                    return;
                }
                m_vertex.x = f.x;
                m_vertex.y = f.y;
                m_vertex.z = f.z;
                if (m_keep) {
                    const OrientationFit &fit = m_chain.next(bytes, line, f.matrix);
                    m_vertex.pitch = fit.orientation.pitch;
                    m_vertex.yaw = fit.orientation.yaw;
                    m_vertex.roll = fit.orientation.roll;
                    m_vertex.scale = fit.orientation.scale;
                    countFit(m_report, fit);
                }
                m_document.append(m_vertex);
            },
            m_legComment);
    }

    PathDocument &m_document;
    const VueImportOptions &m_options;
    std::vector<VueObject> *m_objects;
    const VertexRuns *m_take;
    std::size_t m_lastObject = 0;
    std::string m_lastWord; // the object word of the frame line before, of m_lastObject
    std::string_view m_object;
    bool m_keep;
    VueImportReport m_report;
    std::vector<ScriptFrame> m_frames;
    PathVertex m_vertex;
    FitChain m_chain;
    bool m_pendingLegStart = false;
    bool m_legComment = false;
    bool m_first = true;
    bool m_reserved = false;
    std::vector<Part> m_parts[2]; // read while the other set is handed on
    int m_readSet = 0; // the set the threads read
    unsigned m_readParts = 0;
    int m_pendingSet = 0;
    unsigned m_pendingParts = 0; // of the pending set, still to be handed on
    std::unique_ptr<PieceWorkers> m_workers; // last: its threads refer to the rest
    bool m_noWorkers = false;
    bool m_piecesEndAtMark = false; // the pieces hold no end-of-file mark
};

} // namespace

VueImportReport readVueScript(PathDocument &document, std::string_view bytes,
                              const VueImportOptions &options)
{
    ScriptReading reading(document, options, nullptr);
    try {
        reading.read(bytes, 0);
    } catch (const Error &) {
        reading.keepFramesRead();
        throw;
    }
    return reading.finish();
}

VueImportReport readVueScript(PathDocument &document, TextPieces &text,
                              const VueImportOptions &options, std::vector<VueObject> *objects)
{
    ScriptReading reading(document, options, objects);
    return reading.readAll(text);
}

VueImportReport readVueScript(TextPieces &text, const VueImportOptions &options,
                              std::vector<VueObject> *objects, const VertexRuns &take)
{
    PathDocument document;
    ScriptReading reading(document, options, objects, &take);
    return reading.readAll(text);
}

VueImportReport ScriptReading::readAll(TextPieces &text)
{
    m_piecesEndAtMark = true;
    // The plain import takes a short piece first: the vertices it hands on from it come sooner.
    const bool plain = m_options.object.isNull() && !m_keep;
    std::size_t pieces = plain ? 1 : piecesAtOnce();
    std::string_view piece;
    try {
        for (; text.next(piece, pieces); pieces = piecesAtOnce()) {
            const std::size_t after = static_cast<std::size_t>(std::max<qint64>(
                text.size() - static_cast<qint64>(text.offset() + piece.size()), 0));
            try {
                read(piece, after);
            } catch (const TextLineError &e) {
                throw TextLineError(e, text.offset() + e.offset());
            }
        }
    } catch (const Error &) {
        keepFramesRead();
        throw;
    }
    return finish();
}

QString VueImportReport::summary(const VueImportOptions &options) const
{
    QStringList lines;
    if (approximatedFrames > 0)
        lines << count(approximatedFrames, "frame", "frames")
                + QStringLiteral(" of %1 did not hold a uniformly scaled rotation and took the "
                                 "nearest one (largest difference of a matrix element %2).")
                      .arg(frames)
                      .arg(largestDeviation, 0, 'g', 6);
    if (degenerateFrames > 0)
        lines << count(degenerateFrames, "frame", "frames")
                + QStringLiteral(" had Scale 0 and kept the angles of the frame before.");
    if (options.fold && frames > 0) {
        QString line = QStringLiteral("%1 frames folded into %2 (%3 plain straight, %4 "
                                      "gradiated straight, %5 Bézier)")
                           .arg(frames)
                           .arg(count(straightLegs + gradiatedLegs + bezierLegs, "leg", "legs"))
                           .arg(straightLegs)
                           .arg(gradiatedLegs)
                           .arg(bezierLegs);
        line += jointsOnce ? QStringLiteral("; the script was written with each joint once, "
                                            "and so the export proposes (\"Write each joint "
                                            "once\").")
                           : QStringLiteral(".");
        lines << line;
        if (framesNotReproduced > 0)
            lines << count(framesNotReproduced, "frame is", "frames are")
                    + QStringLiteral(" not written again exactly as the script has them.");
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kinora

namespace kinora {

QStringList vueObjectChoices(const std::vector<VueObject> &objects)
{
    QStringList lines {QStringLiteral("All objects, as written")};
    for (const VueObject &o : objects)
        lines << QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(o.name),
                                               count(o.frames, "frame", "frames"));
    return lines;
}

} // namespace kinora
