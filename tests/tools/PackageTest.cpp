// The Debian package as a user gets it: cpack makes it from the build, dpkg
// unpacks it into a temporary root, and the player's files are there with the
// dependencies read from the libraries it links.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& args, const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(300000);
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " failed:\n" << output.toStdString();
    return output;
}

TEST(PackageTest, DebianPackageInstallsThePlayerAndTheTools) {
    QTemporaryDir out;
    run(QStringLiteral("cpack"), {"-G", "DEB", "-B", out.path(), "--config", ZORVAN_BUILD_DIR "/CPackConfig.cmake"},
        QStringLiteral(ZORVAN_BUILD_DIR));
    const QStringList packages = QDir(out.path()).entryList({"zorvan_*.deb"}, QDir::Files);
    ASSERT_EQ(packages.size(), 1) << QDir(out.path()).entryList().join(' ').toStdString();
    const QString deb = QDir(out.path()).filePath(packages.first());

    const QString root = out.filePath("root");
    run(QStringLiteral("dpkg"), {"-x", deb, root});
    for (const char* file : {"usr/bin/zorvan", "usr/bin/zorvan-pack", "usr/bin/zorvan-check",
                             "usr/share/applications/zorvan.desktop", "usr/share/icons/hicolor/scalable/apps/zorvan.svg"})
        EXPECT_TRUE(QFileInfo(QDir(root).filePath(file)).isFile()) << file;
    EXPECT_TRUE(QFileInfo(QDir(root).filePath("usr/bin/zorvan")).isExecutable());

    const QString depends = run(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"});
    for (const char* library : {"libqt6widgets6", "libqt6webenginewidgets6", "libjpeg62-turbo", "libpugixml1v5"})
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << library << " missing in: " << depends.toStdString();

    // The installed checker runs from the unpacked tree.
    const QString usage = run(QDir(root).filePath("usr/bin/zorvan-check"), {"--help"});
    EXPECT_TRUE(usage.contains(QStringLiteral("zorvan-check"))) << usage.toStdString();
}

}  // namespace
