// Time from creating the main dialog (settings read, controls built, start-up steps run) to its first
// paint, and the settings file's read and save on their own. Runs headless.
#include "app/dialogs/KAMain.h"
#include "app/widgets/Prompter.h"
#include "bench/QtBenchmarkMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class SilentPrompter : public Prompter {
public:
    void Beep() override {}
    void Error(QWidget*, const QString&) override {}
    bool Confirm(QWidget*, const QString&) override { return true; }
    std::optional<QString> OpenFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
};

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
    return RunQtBenchmarks(argc, argv);
}
