// `cmake --install` of component "Assistant" into a temporary DESTDIR, under two prefixes: the files a
// Linux desktop expects, valid menu entry and metainfo, and an installed program that starts headless
// and finds its picture-decoder helper next to itself, not in the build tree.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Names the menu entry, the metainfo file and the icons alike.
const QString Id = "de.zugwerk.Konfigurationsassistent";

struct Outcome {
    int exitCode = -1;
    QString output;
};

// Runs a program with extra environment, bounded to a few seconds.
Outcome RunProgram(const QString& program, const QStringList& arguments,
                   const QStringList& environment = {}) {
    // Starts from the test's own environment; each extra entry is split at its first '=' and
    // overrides or adds that variable, so a value may itself contain '='.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    // Standard error goes into the output too, so failure messages show it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits up to 60 seconds; on time-out, or when the program never started, the process is
    // killed and reaped and the result is exit code -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, "timed out: " + program};
    }
    // A crash reports -1 rather than an exit code.
    Outcome run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAll())};
    return run;
}

class InstallTest : public testing::TestWithParam<const char*> {
protected:
    // Each test gets its own temporary directory and its own install, so tests see none of each
    // other's files, and a failed install stops the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(m_destDir.isValid());
        const Outcome install = RunProgram(
            ZW_CMAKE, {"--install", ZW_BUILD_DIR, "--component", "Assistant", "--prefix", Prefix()},
            {"DESTDIR=" + m_destDir.path()});
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }
    // Either "/usr" or "/opt/zugwerk"; its leading '/' joins it straight onto the DESTDIR path.
    QString Prefix() const { return QString::fromLatin1(GetParam()); }
    // An installed file's place inside DESTDIR.
    QString Installed(const QString& relative) const { return m_destDir.path() + Prefix() + '/' + relative; }

    QTemporaryDir m_destDir;
};

TEST_P(InstallTest, PutsTheProgramsMenuEntryIconsMetainfoAndHelpInPlace) {
    for (const QString& file :
         QStringList{"libexec/zugwerk/Konfigurationsassistent", "libexec/zugwerk/zw-picture-decoder",
                     "share/applications/" + Id + ".desktop", "share/metainfo/" + Id + ".metainfo.xml",
                     QString("share/doc/zugwerk/hilfe.html")})
        EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file.toStdString();
    for (const char* program :
         {"libexec/zugwerk/Konfigurationsassistent", "libexec/zugwerk/zw-picture-decoder"})
        EXPECT_TRUE(QFileInfo(Installed(program)).isExecutable()) << program;
    // The command is a relative link, so the installed tree may move as a whole.
    const QFileInfo command(Installed("bin/zugwerk-konfigurationsassistent"));
    EXPECT_TRUE(command.isSymLink());
    // read_symlink returns the target stored in the link, not the resolved path, so this checks
    // what was written into it.
    EXPECT_TRUE(std::filesystem::read_symlink(command.filePath().toStdString()).is_relative());
    // canonicalFilePath resolves the link, so the command must lead to the installed program
    // itself.
    EXPECT_EQ(command.canonicalFilePath(),
              QFileInfo(Installed("libexec/zugwerk/Konfigurationsassistent")).canonicalFilePath());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon = QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(Id);
        QFile file(Installed(icon));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << icon.toStdString();
        const QByteArray header = file.read(24);
        // A PNG's width and height stand big-endian at bytes 16 and 20.
        ASSERT_TRUE(header.startsWith("\x89PNG")) << icon.toStdString();
        // Reads only the lower two bytes of each four-byte field, enough for 16 to 256; 256 is
        // stored as 00 00 01 00, and bytes 18 and 19 give 0x01 << 8 | 0x00 = 256.
        EXPECT_EQ(quint8(header[19]) | quint8(header[18]) << 8, size) << icon.toStdString();
        EXPECT_EQ(quint8(header[23]) | quint8(header[22]) << 8, size) << icon.toStdString();
    }
}

TEST_P(InstallTest, TheMenuEntryAndMetainfoValidate) {
    const QString desktop = Installed("share/applications/" + Id + ".desktop");
    // desktop-file-validate and appstreamcli must be on PATH; a missing tool comes back from
    // RunProgram as -1 and fails the check.
    const Outcome entry = RunProgram("desktop-file-validate", {desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    QFile file(desktop);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\nName=Zugwerk Konfigurationsassistent\n"));
    EXPECT_TRUE(text.contains("\nCategories=Settings;Game;\n"));
    EXPECT_TRUE(text.contains("\nIcon=" + Id + "\n"));
    const Outcome metainfo = RunProgram(
        "appstreamcli", {"validate", "--no-net", Installed("share/metainfo/" + Id + ".metainfo.xml")});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

TEST_P(InstallTest, TheMenuEntrysProgramStartsAndFindsItsHelperBesideIt) {
    QFile file(Installed("share/applications/" + Id + ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch exec =
        QRegularExpression("\nExec=(\\S+)\n").match(QString::fromUtf8(file.readAll()));
    ASSERT_TRUE(exec.hasMatch());
    ASSERT_EQ(exec.captured(1), Prefix() + "/bin/zugwerk-konfigurationsassistent");
    QTemporaryDir config;
    // The Exec path names the prefix, so it is run from inside DESTDIR.
    const Outcome start = RunProgram(m_destDir.path() + exec.captured(1), {"--selbsttest"},
                                     {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config.path()});
    EXPECT_EQ(start.exitCode, 0) << start.output.toStdString();
    EXPECT_TRUE(start.output.contains("Hauptdialog: gestartet")) << start.output.toStdString();
    // The program must print this exact absolute path, followed by a newline.
    const QString helper = QFileInfo(Installed("libexec/zugwerk/zw-picture-decoder")).absoluteFilePath();
    EXPECT_TRUE(start.output.contains("Hilfsprogramm: " + helper + "\n")) << start.output.toStdString();
    EXPECT_TRUE(start.output.contains("Metadatei: gelesen")) << start.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(config.filePath("Zugwerk.ini"))); // starting writes nothing

    // Without its helper the installed program does not fall back to the build tree's.
    ASSERT_TRUE(QFile::remove(helper));
    const Outcome alone = RunProgram(m_destDir.path() + exec.captured(1), {"--selbsttest"},
                                     {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + config.path()});
    EXPECT_NE(alone.exitCode, 0) << alone.output.toStdString();
    EXPECT_TRUE(alone.output.contains("Hilfsprogramm: fehlt")) << alone.output.toStdString();
}

// Names the two instances "usr" and "opt".
INSTANTIATE_TEST_SUITE_P(Prefixes, InstallTest, testing::Values("/usr", "/opt/zugwerk"),
                         [](const auto& info) { return std::string(info.index == 0 ? "usr" : "opt"); });

} // namespace
