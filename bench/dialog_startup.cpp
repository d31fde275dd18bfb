// Start-up of the assistant: the whole program run to its first paint side by side with a plain Qt
// window of four text controls (each a process of its own, so every run pays the first-use costs a
// user pays: fonts, style, translations); then, inside one process, the main dialog's creation to its
// first paint and the settings file's read and save on their own. Runs headless.
#include "app/dialogs/ApplicationSetup.h"
#include "app/dialogs/KAMain.h"
#include "app/widgets/Prompter.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class SilentPrompter : public Prompter {
public:
    void Beep() override {}
    void Error(QWidget*, const QString&) override {}
    bool Confirm(QWidget*, const QString&) override { return true; }
    std::optional<QString> OpenFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
};

const char* const ProbeAssistant = "--probe-assistant";
const char* const ProbePlain = "--probe-plain";

// One start of this program as a probe: creation, show and first paint, then the end at once.
[[noreturn]] void RunProbe(int argc, char** argv, bool assistant) {
    QApplication app(argc, argv);
    if (!assistant) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        for (int i = 0; i < 4; ++i)
            layout->addWidget(new QLineEdit(QStringLiteral("Text %1").arg(i + 1)));
        window.show();
        // Start-up ends with the first paint; the teardown is no part of it, for either program.
        std::_Exit(window.grab().isNull() ? 1 : 0);
    }
    PrepareApplication(app);
    // The settings file's folder is made by the bench, not by the start measured.
    SilentPrompter prompter;
    // Made as the program makes it: the pages behind the first one follow the first paint.
    TForm1 form(prompter, SettingsFile(QString::fromLocal8Bit(argv[2]), {}), "/opt/zw", nullptr,
                TForm1::Creation::HiddenPagesAfterFirstPaint);
    form.show();
    std::_Exit(form.grab().isNull() ? 1 : 0);
}

// Milliseconds from starting a probe process to its end; the assistant reads settingsPath.
double ProbeMilliseconds(const char* probe, const QString& settingsPath) {
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(probe), settingsPath});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// Both programs alternately, so a busy machine slows both alike. "ratio" is the assistant's mean time
// over the plain window's; "median_ratio" the middle one of the ratios of each pair of starts, which a
// stall of the machine during a single start does not move.
void StartupSideBySide(benchmark::State& state) {
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("Zugwerk.ini");
    double plain = 0, assistant = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double p = ProbeMilliseconds(ProbePlain, settingsPath);
        const double a = ProbeMilliseconds(ProbeAssistant, settingsPath);
        plain += p;
        assistant += a;
        ratios.push_back(a / p);
    }
    const double runs = double(state.iterations());
    std::sort(ratios.begin(), ratios.end());
    state.counters["plain_ms"] = plain / runs;
    state.counters["assistant_ms"] = assistant / runs;
    state.counters["ratio"] = assistant / plain;
    state.counters["median_ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(StartupSideBySide)->Unit(benchmark::kMillisecond)->Iterations(30);

void DialogCreateAndShow(benchmark::State& state) {
    QTemporaryDir dir;
    SilentPrompter prompter;
    const QString path = dir.filePath("Zugwerk.ini");
    SettingsFile(path, "/opt/zw/").Save(SettingsFile(path, "/opt/zw/").Defaults());
    for (auto _ : state) {
        TForm1 form(prompter, SettingsFile(path, {}), "/opt/zw");
        form.show();
        // Paint every pixel once, as the first expose would.
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(DialogCreateAndShow)->Unit(benchmark::kMillisecond);

void SettingsLoadAndSave(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsFile file(dir.filePath("Zugwerk.ini"), "/opt/zw/");
    file.Save(file.Defaults());
    for (auto _ : state)
        file.Save(file.Load());
}
BENCHMARK(SettingsLoadAndSave)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    for (const char* probe : {ProbeAssistant, ProbePlain})
        if (argc > 2 && std::strcmp(argv[1], probe) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            RunProbe(argc, argv, probe == ProbeAssistant);
        }
    return RunQtBenchmarks(argc, argv);
}
