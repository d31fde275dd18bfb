// Loading and saving very large settings files: time per byte and the peak memory of the process.
// Every shape should stay linear: 10 MB in well under a second, memory a small multiple of the file.
#include "app/settings/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr qsizetype TenMegabytes = 10 * 1000 * 1000;

QByteArray BlankLines() {
    return "[Settings]\nPower=4\n" + QByteArray(TenMegabytes, '\n');
}

// Another program's keys in sections of their own, then ours.
QByteArray ForeignKeys() {
    QByteArray bytes;
    bytes.reserve(TenMegabytes + 64);
    for (int section = 0; bytes.size() < TenMegabytes; ++section) {
        bytes += "[Engine" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 1000; ++key)
            bytes += "Option" + QByteArray::number(key) + "=value " + QByteArray::number(key) + "\r\n";
    }
    return bytes + "[Settings]\r\nPower=4\r\n";
}

// Junk keys inside a section of ours, where every lookup has to pass them.
QByteArray KeysInOurSection() {
    QByteArray bytes = "[Settings]\n";
    for (int key = 0; bytes.size() < TenMegabytes; ++key)
        bytes += "k" + QByteArray::number(key) + "=1\n";
    return bytes;
}

QByteArray Utf16Le(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void LoadAndSave(benchmark::State& state, const QByteArray& content) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zugwerk.ini");
    const SettingsFile file(path, "/opt/zw/");
    for (auto _ : state) {
        state.PauseTiming();
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        out.close();
        state.ResumeTiming();
        Settings settings = file.Load();
        settings.Power = 2;
        file.Save(settings);
    }
    state.SetBytesProcessed(state.iterations() * content.size());
    state.counters["file_MB"] = double(content.size()) / 1e6;
    state.counters["peak_RSS_MB"] = PeakMegabytes();
}

void BM_LoadAndSave_BlankLines(benchmark::State& state) {
    LoadAndSave(state, BlankLines());
}
void BM_LoadAndSave_ForeignKeys(benchmark::State& state) {
    LoadAndSave(state, ForeignKeys());
}
void BM_LoadAndSave_KeysInOurSection(benchmark::State& state) {
    LoadAndSave(state, KeysInOurSection());
}
void BM_LoadAndSave_Utf16ForeignKeys(benchmark::State& state) {
    LoadAndSave(state, Utf16Le(ForeignKeys()));
}

// Peak memory is that of the whole process so far: the first benchmark's figure is its own.
BENCHMARK(BM_LoadAndSave_BlankLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSave_ForeignKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSave_KeysInOurSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSave_Utf16ForeignKeys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
