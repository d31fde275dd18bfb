// OK on a machine that fails: a full disk, a file-size limit, a file without read rights, links to FIFOs
// and devices, a file too large to hold. Each save must raise the write error and leave whatever is at
// the path byte for byte, type for type, as it was.
#include "app/settings/SettingsFile.h"
#include "common/PrintQt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr uid_t Nobody = 65534;

const QByteArray OldFile = "; shared by the whole suite\n[Settings]\nPower=5\n[Engine]\nHash=64\n";

bool IsRoot() {
    return ::geteuid() == 0;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// What is at path: its type, and the content of a regular file (read even without read rights).
QByteArray Fingerprint(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "<missing>";
    QByteArray print = QByteArray::number(st.st_mode, 8) + ' ' + QByteArray::number(quint64(st.st_rdev));
    if (S_ISLNK(st.st_mode))
        return print + " -> " + QFile::symLinkTarget(path).toUtf8() + ": " +
               Fingerprint(QFile::symLinkTarget(path));
    if (S_ISREG(st.st_mode)) {
        ::chmod(QFile::encodeName(path).constData(), st.st_mode | S_IRUSR);
        print += ' ' + ReadAll(path);
        ::chmod(QFile::encodeName(path).constData(), st.st_mode);
    }
    return print;
}

enum class RunAs { ThisProcess, ChildWithFileSizeLimit, ChildAsOtherUser };

struct Outcome {
    bool started = true; // false: the probe never ran, so it can say nothing about the save
    bool refused = false;
    QString message;
};

Outcome SaveInThisProcess(const QString& path) {
    const SettingsFile file(path, "/p/");
    Settings s = file.Load();
    s.Power = 2;
    try {
        file.Save(s);
    } catch (const IniWriteError& e) {
        return {true, true, e.Message()};
    }
    return {};
}

// Exit code of a probe whose child could not become the other user.
constexpr int CouldNotSwitchUser = 3;

// Runs the probe program with arguments, under a file-size limit or (as root) as the user nobody.
Outcome RunProbe(const QString& program, const QStringList& arguments, RunAs runAs) {
    QProcess probe;
    probe.setProgram(program);
    probe.setArguments(arguments);
    const bool otherUser = runAs == RunAs::ChildAsOtherUser && IsRoot();
    probe.setChildProcessModifier([runAs, otherUser] {
        if (runAs == RunAs::ChildWithFileSizeLimit) {
            const rlimit limit{64, 64}; // bytes: far less than the saved file
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (otherUser && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(CouldNotSwitchUser);
    });
    probe.start(QIODevice::ReadOnly);
    if (!probe.waitForStarted(30000))
        return {false, false, "the probe could not start: " + probe.errorString()};
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
        return {false, false, "the probe did not finish"};
    }
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    if (probe.exitStatus() != QProcess::NormalExit)
        return {false, false, "the probe was killed"};
    if (otherUser && probe.exitCode() == CouldNotSwitchUser)
        return {false, false, "the probe could not run as the user nobody"};
    return {true, probe.exitCode() == 1, out};
}

// The probe where the user nobody can run it: the build tree may lie in a folder that only its owner
// may enter (a checkout under /root, or in a folder made by mktemp -d). Empty when there is no such
// place here, with the reason in why.
QString ProbeForOtherUser(const QString& folder, QString& why) {
    const QString copy = folder + "/zw-settings-save-probe";
    QFile::remove(copy);
    if (!QFile::copy(ZW_SAVE_PROBE, copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther)) {
        why = "the probe cannot be copied to " + folder;
        return {};
    }
    // Without its argument the probe ends at once with code 2: that proves it runs as nobody there.
    const Outcome outcome = RunProbe(copy, {}, RunAs::ChildAsOtherUser);
    if (!outcome.started) {
        why = outcome.message + " (from " + folder + ")";
        return {};
    }
    return copy;
}

// The probe saves in a child; a probe that never ran is reported as such, never as a refusal.
Outcome SaveInChild(const QString& path, RunAs runAs, const QString& folder) {
    QString program = ZW_SAVE_PROBE;
    if (runAs == RunAs::ChildAsOtherUser && IsRoot()) {
        QString why;
        program = ProbeForOtherUser(folder, why);
        if (program.isEmpty())
            return {false, false, "no place the user nobody can run the probe from: " + why};
    }
    return RunProbe(program, {path}, runAs);
}

class SaveFailureTest;

struct FailureCase {
    const char* name;
    RunAs runAs;
    // Builds the file state in folder and returns the settings path, or an empty string to skip.
    std::function<QString(SaveFailureTest& test, const QString& folder)> setUp;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class SaveFailureTest : public testing::TestWithParam<FailureCase> {
public:
    // A tmpfs of 64 KiB at folder/disk, filled up after the old file is written; empty when not possible.
    QString FullDisk(const QString& folder) {
        const QString mountPoint = folder + "/disk";
        QDir().mkpath(mountPoint);
        if (!IsRoot() ||
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
            return {};
        m_mountPoint = mountPoint;
        const QString path = mountPoint + "/Zugwerk.ini";
        EXPECT_TRUE(WriteAll(path, OldFile));
        QFile filler(mountPoint + "/filler");
        EXPECT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        return path;
    }

    void TearDown() override {
        if (!m_mountPoint.isEmpty())
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    }

    QTemporaryDir m_dir;
    QString m_mountPoint;
};

TEST_P(SaveFailureTest, RaisesTheWriteErrorAndLeavesThePathAsItWas) {
    const FailureCase& c = GetParam();
    ASSERT_TRUE(m_dir.isValid());
    const QString path = c.setUp(*this, m_dir.path());
    if (path.isEmpty())
        GTEST_SKIP() << "needs root and a kernel that lets the test mount or make device nodes";
    const QByteArray before = Fingerprint(path);
    const QStringList entriesBefore =
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);

    const Outcome outcome =
        c.runAs == RunAs::ThisProcess ? SaveInThisProcess(path) : SaveInChild(path, c.runAs, m_dir.path());
    if (!outcome.started && outcome.message.startsWith("no place"))
        GTEST_SKIP() << outcome.message.toStdString();
    ASSERT_TRUE(outcome.started) << outcome.message.toStdString();

    EXPECT_TRUE(outcome.refused) << outcome.message.toStdString();
    EXPECT_EQ(outcome.message, "nach " + path + " kann nicht geschrieben werden");
    EXPECT_EQ(Fingerprint(path), before);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
}

QString LinkTo(const QString& folder, const QString& target) {
    const QString path = folder + "/Zugwerk.ini";
    return QFile::link(target, path) ? path : QString();
}

INSTANTIATE_TEST_SUITE_P(
    States, SaveFailureTest,
    testing::Values(
        FailureCase{"fullDisk", RunAs::ThisProcess,
                    [](SaveFailureTest& t, const QString& folder) { return t.FullDisk(folder); }},
        FailureCase{"fileSizeLimit", RunAs::ChildWithFileSizeLimit,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString path = folder + "/Zugwerk.ini";
                        return WriteAll(path, OldFile) ? path : QString();
                    }},
        // Readable by nobody but writable: as root the save runs as another user, since root reads anyway.
        FailureCase{"writeOnlyFile", RunAs::ChildAsOtherUser,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString home = folder + "/home";
                        const QString path = home + "/Zugwerk.ini";
                        if (!QDir().mkpath(home) || !WriteAll(path, OldFile))
                            return QString();
                        if (IsRoot() && (::chown(QFile::encodeName(home).constData(), Nobody, Nobody) != 0 ||
                                         ::chown(QFile::encodeName(path).constData(), Nobody, Nobody) != 0))
                            return QString();
                        ::chmod(QFile::encodeName(folder).constData(), 0755);
                        ::chmod(QFile::encodeName(path).constData(), 0200);
                        return path;
                    }},
        // Made read-only by its owner: refused also when root saves, who may write any file.
        FailureCase{"readOnlyFile", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString path = folder + "/Zugwerk.ini";
                        if (!WriteAll(path, OldFile) ||
                            ::chmod(QFile::encodeName(path).constData(), 0444) != 0)
                            return QString();
                        return path;
                    }},
        FailureCase{"readOnlyFileBehindLink", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString target = folder + "/suite.ini";
                        if (!WriteAll(target, OldFile) ||
                            ::chmod(QFile::encodeName(target).constData(), 0444) != 0)
                            return QString();
                        return LinkTo(folder, target);
                    }},
        FailureCase{"linkToFifo", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString fifo = folder + "/fifo";
                        return ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 ? LinkTo(folder, fifo)
                                                                                        : QString();
                    }},
        FailureCase{"linkToDevice", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        // A node of our own for the null device, so a failing save can harm nothing else.
                        const QString node = folder + "/null";
                        return ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) ==
                                       0
                                   ? LinkTo(folder, node)
                                   : QString();
                    }},
        FailureCase{"fifoInPlace", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString path = folder + "/Zugwerk.ini";
                        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? path : QString();
                    }},
        FailureCase{"directoryInPlace", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString path = folder + "/Zugwerk.ini";
                        return QDir().mkpath(path + "/inside") ? path : QString();
                    }},
        // Larger than a settings file may be: a sparse file, so the test costs no disk space.
        FailureCase{"tooLargeToHold", RunAs::ThisProcess,
                    [](SaveFailureTest&, const QString& folder) {
                        const QString path = folder + "/Zugwerk.ini";
                        QFile f(path);
                        if (!f.open(QIODevice::WriteOnly) || f.write(OldFile) != OldFile.size() ||
                            !f.resize(IniFile::MaxFileBytes + 1))
                            return QString();
                        return path;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same faults must not block an ordinary save.
TEST(SaveSucceeds, UnderAFileSizeLimitLargerThanTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zugwerk.ini");
    ASSERT_TRUE(WriteAll(path, OldFile));
    QProcess probe;
    probe.setProgram(ZW_SAVE_PROBE);
    probe.setArguments({path});
    probe.setChildProcessModifier([] {
        const rlimit limit{1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    probe.start(QIODevice::ReadOnly);
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.readAllStandardOutput(), "saved");
    const QByteArray after = ReadAll(path);
    EXPECT_TRUE(after.startsWith("; shared by the whole suite\n[Settings]\nPower=2\n")) << after.constData();
    EXPECT_TRUE(after.contains("[Engine]\nHash=64\n"));
}

} // namespace
