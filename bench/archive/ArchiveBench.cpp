// The archive against the cheapest way to get the same bytes, measured in the
// same run. Archives are generated in a temporary folder at start of each case.
//   open:    100,000 members vs reading the directory bytes      (target <= 3x)
//   lookup:  every member by a name in capitals                   (target >= 5 M/s)
//   mixed:   half the names Russian, random order, a quarter misses, through
//            the public call vs the index given ready keys       (target >= 5 M/s)
//   extract: 1 GiB of 100 KiB members, half scrambled, vs memcpy  (target <= 1.5x)
// Two more cases show the floors the open and the extraction stand on.
#include "archive/Archive.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveWriter.h"
#include "platform/core/Codec.h"
#include "platform/core/FileSystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <QtEndian>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <map>

#include <unistd.h>

using namespace zv;

namespace {

constexpr int kDirectoryMembers = 100'000;
constexpr qsizetype kBigMemberSize = 100 * 1024;
constexpr int kBigMembers = int((qint64(1) << 30) / kBigMemberSize);

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

QString pageName(int i) { return QStringLiteral("topics\\t%1\\page_%2.htm").arg(i / 1000, 3, 10, QChar('0')).arg(i, 6, 10, QChar('0')); }

// Writes an archive once and gives its Linux path.
template <typename Fill>
QString makeArchive(const QString& fileName, Fill fill) {
    const QString path = tempDir().filePath(fileName);
    if (QFile::exists(path)) return path;
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    ArchiveWriter writer(out);
    fill(writer);
    writer.finish();
    return path;
}

QString manyMembersArchive() {
    return makeArchive("many.dat", [](ArchiveWriter& w) {
        for (int i = 0; i < kDirectoryMembers; ++i) w.add(codec::encode(pageName(i)), "<p>page</p>");
    });
}

QString bigMembersArchive() {
    return makeArchive("big.dat", [](ArchiveWriter& w) {
        QByteArray data(kBigMemberSize, Qt::Uninitialized);
        for (int i = 0; i < kBigMembers; ++i) {
            std::memset(data.data(), i, size_t(data.size()));
            w.add(QByteArray::number(i) + ".bin", data, quint8(i % 2));
        }
    });
}

// The plain read an open is measured against: the header, then the directory bytes.
QByteArray readDirectoryBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const QByteArray header = file.read(kArchiveHeaderSize);
    file.seek(qFromLittleEndian<quint32>(header.constData() + 7));
    return file.readAll();
}

void BM_ReadDirectoryBytes(benchmark::State& state) {
    const QString path = manyMembersArchive();
    for (auto _ : state) benchmark::DoNotOptimize(readDirectoryBytes(path));
}

// The least an open that checks every entry can do: read the bytes and step from
// entry to entry by their name lengths. Each step waits for the length read before
// it, so this chain, not the hashing, bounds how fast any such open can be.
void BM_ReadAndWalkDirectory(benchmark::State& state) {
    const QString path = manyMembersArchive();
    for (auto _ : state) {
        const QByteArray bytes = readDirectoryBytes(path);
        const char* p = bytes.constData();
        const char* const end = p + bytes.size();
        qsizetype entries = 0;
        for (; p < end; ++entries) p += 1 + quint8(*p) + 4 + 4 + 1;
        benchmark::DoNotOptimize(entries);
    }
}

void BM_OpenArchive(benchmark::State& state) {
    const QString path = fs::toWindows(manyMembersArchive());
    for (auto _ : state) {
        if (!OpenArchive(path)) state.SkipWithError("archive did not open");
        CloseArchive();
    }
}

void BM_FindEveryMemberInCapitals(benchmark::State& state) {
    OpenArchive(fs::toWindows(manyMembersArchive()));
    QStringList requests;
    for (int i = 0; i < kDirectoryMembers; ++i) requests << pageName(i).toUpper();
    for (auto _ : state)
        for (const QString& request : requests) benchmark::DoNotOptimize(FindMember(request));
    state.SetItemsProcessed(state.iterations() * kDirectoryMembers);
    state.counters["lookups"] = kDirectoryMembers;
    CloseArchive();
}

// What the index replaces: the scan from the end of the directory, for every member.
void BM_ScanForEveryMemberInCapitals(benchmark::State& state) {
    ArchiveError error;
    const auto archive = ArchiveFile::open(manyMembersArchive(), error);
    const ArchiveDirectory& directory = archive->directory();
    QStringList requests;
    for (int i = 0; i < kDirectoryMembers; i += kDirectoryMembers / 100) requests << pageName(i).toUpper();
    for (auto _ : state)
        for (const QString& request : requests) {
            const MemberKey key(request);
            int found = directory.count() - 1;
            while (found >= 0 && directory.entry(found).name != key.bytes()) --found;
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(state.iterations() * requests.size());
    state.counters["lookups"] = double(requests.size());
}

// Names as Russian courses write them: half in Cyrillic, requested in the
// letter case the description files use.
constexpr int kMixedMembers = 20'000;
QString mixedName(int i) {
    return i % 2 ? QStringLiteral("Темы\\Раздел %1\\Страница_%2.htm").arg(i / 500).arg(i)
                 : QStringLiteral("Topics\\Part%1\\Page_%2.htm").arg(i / 500).arg(i);
}

QString mixedArchive() {
    return makeArchive("mixed.dat", [](ArchiveWriter& w) {
        for (int i = 0; i < kMixedMembers; ++i) w.add(codec::encode(mixedName(i).toLower()), "<p>page</p>", 1);
    });
}

// Requests in random order: hits are names of members, misses names of none
// (the same shapes, past the last member), half of each Cyrillic.
QStringList mixedRequests(bool hits, int count) {
    QStringList requests;
    for (int i = 0; i < count; ++i) requests << mixedName(hits ? i % kMixedMembers : kMixedMembers + i);
    std::shuffle(requests.begin(), requests.end(), *QRandomGenerator::global());
    return requests;
}

// A quarter of the requests miss, as for pages looked up in the archive before the disk.
QStringList mixedMix() {
    QStringList requests = mixedRequests(true, kMixedMembers * 3 / 4) + mixedRequests(false, kMixedMembers / 4);
    std::shuffle(requests.begin(), requests.end(), *QRandomGenerator::global());
    return requests;
}

void findAll(benchmark::State& state, const QStringList& requests) {
    OpenArchive(fs::toWindows(mixedArchive()));
    for (auto _ : state)
        for (const QString& request : requests) benchmark::DoNotOptimize(FindMember(request));
    state.SetItemsProcessed(state.iterations() * requests.size());
    state.counters["lookups"] = double(requests.size());
    CloseArchive();
}

void BM_FindMixedHits(benchmark::State& state) { findAll(state, mixedRequests(true, kMixedMembers)); }
void BM_FindMixedMisses(benchmark::State& state) { findAll(state, mixedRequests(false, kMixedMembers)); }
void BM_FindMixed(benchmark::State& state) { findAll(state, mixedMix()); }

// The floor under the public call: the index asked with keys already lowered
// and encoded, for the same requests in the same order.
void BM_IndexMixed(benchmark::State& state) {
    ArchiveError error;
    const auto archive = ArchiveFile::open(mixedArchive(), error);
    std::vector<QByteArray> keys;
    for (const QString& request : mixedMix()) keys.push_back(codec::encode(request.toLower()));
    for (auto _ : state)
        for (const QByteArray& key : keys) benchmark::DoNotOptimize(archive->directory().find(key));
    state.SetItemsProcessed(state.iterations() * qint64(keys.size()));
    state.counters["lookups"] = double(keys.size());
}

void BM_MemcpyOneGiB(benchmark::State& state) {
    QByteArray source(qsizetype(kBigMembers) * kBigMemberSize, '\x5A');
    QByteArray destination;
    for (auto _ : state)
        for (int i = 0; i < kBigMembers; ++i) {
            destination.resize(kBigMemberSize);
            std::memcpy(destination.data(), source.constData() + qsizetype(i) * kBigMemberSize, size_t(kBigMemberSize));
            benchmark::DoNotOptimize(destination.data());
        }
    state.SetBytesProcessed(state.iterations() * source.size());
}

// The least an extraction that reads the file can do: one positioned read a
// member, nothing unscrambled. The kernel's copy out of the page cache bounds it.
void BM_PlainReadOneGiB(benchmark::State& state) {
    ArchiveError error;
    const auto archive = ArchiveFile::open(bigMembersArchive(), error);
    QFile file(bigMembersArchive());
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QByteArray destination(kBigMemberSize, Qt::Uninitialized);
    for (auto _ : state)
        for (int i = 0; i < kBigMembers; ++i) {
            const ArchiveEntry entry = archive->directory().entry(i);
            benchmark::DoNotOptimize(::pread(file.handle(), destination.data(), entry.size, entry.offset));
        }
    state.SetBytesProcessed(state.iterations() * qint64(kBigMembers) * kBigMemberSize);
}

void BM_ExtractOneGiB(benchmark::State& state) {
    OpenArchive(fs::toWindows(bigMembersArchive()));
    QByteArray destination;
    for (auto _ : state)
        for (int i = 0; i < kBigMembers; ++i) {
            ExtractMember(destination, i);
            benchmark::DoNotOptimize(destination.data());
        }
    state.SetBytesProcessed(state.iterations() * qint64(kBigMembers) * kBigMemberSize);
    CloseArchive();
}

BENCHMARK(BM_ReadDirectoryBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWalkDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryMemberInCapitals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanForEveryMemberInCapitals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMixedHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMixedMisses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOneGiB)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainReadOneGiB)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ExtractOneGiB)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each case's CPU time per item (the kernel's copying included) so the ratios
// can be printed after the run; CPU time, as wall time on a shared machine
// measures the neighbours.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                perItem_[run.run_name.function_name] = run.GetAdjustedCPUTime() / itemsPerIteration(run);
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const std::string& subject, const std::string& baseline, const char* target) {
        if (!perItem_.count(subject) || !perItem_.count(baseline)) return;
        std::printf("%-36s %8.2fx   (target %s)\n", what, perItem_[subject] / perItem_[baseline], target);
    }
    void printRate(const char* what, const std::string& subject, const char* target) {
        if (!perItem_.count(subject)) return;
        std::printf("%-36s %8.2f M/s (target %s)\n", what, 1e-3 / perItem_[subject], target);  // ms per item
    }

private:
    static double itemsPerIteration(const Run& run) {
        const auto lookups = run.counters.find("lookups");
        return lookups == run.counters.end() ? 1.0 : lookups->second.value;
    }
    std::map<std::string, double> perItem_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatio("open vs directory read", "BM_OpenArchive", "BM_ReadDirectoryBytes", "<= 3");
    reporter.printRatio("read and walk vs directory read", "BM_ReadAndWalkDirectory", "BM_ReadDirectoryBytes",
                        "none: the floor of a checking open");
    reporter.printRate("lookups in another case", "BM_FindEveryMemberInCapitals", ">= 5");
    reporter.printRate("mixed lookups, hits", "BM_FindMixedHits", ">= 5");
    reporter.printRate("mixed lookups, misses", "BM_FindMixedMisses", ">= 5");
    reporter.printRate("mixed lookups, a quarter missing", "BM_FindMixed", ">= 5");
    reporter.printRatio("public call vs the index alone", "BM_FindMixed", "BM_IndexMixed",
                        "none: the cost of lowering and encoding");
    reporter.printRatio("scan from the end vs index lookup", "BM_ScanForEveryMemberInCapitals",
                        "BM_FindEveryMemberInCapitals", "> 1");
    reporter.printRatio("plain reads vs memcpy", "BM_PlainReadOneGiB", "BM_MemcpyOneGiB",
                        "none: the floor of reading the file");
    reporter.printRatio("extract vs memcpy", "BM_ExtractOneGiB", "BM_MemcpyOneGiB", "<= 1.5");
    benchmark::Shutdown();
    return 0;
}
