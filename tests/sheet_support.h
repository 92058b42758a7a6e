// What the sheet tool's tests share: running the installed-style program,
// and crafted pictures whose columns and rows can be told apart, written
// into a scratch folder.
#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace sheettest {

struct Run {
    int Exit = -1;
    QString Out, Err;
};

// The tool with Args in Dir. Env changes the child's environment (the test's
// own otherwise, offscreen as ctest sets it).
inline Run RunTool(const QString& Dir, const QStringList& Args,
                   const std::function<void(QProcessEnvironment&)>& Env = nullptr) {
    QProcess p;
    p.setWorkingDirectory(Dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (Env) Env(env);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PD_SKINSHEET_EXE), Args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        r.Err = QStringLiteral("the tool did not finish: ") + p.errorString();
        return r;
    }
    r.Exit = p.exitCode();
    r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// W x H pixels, each of Colour(x, y) (unpremultiplied), saved as a PNG.
inline bool WritePicture(const QString& Path, int W, int H,
                         const std::function<QColor(int, int)>& Colour) {
    QImage image(W, H, QImage::Format_ARGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixelColor(x, y, Colour(x, y));
    return image.save(Path, "PNG");
}

// A skin of two stacked W x H images: every column class (left cap, middle,
// right cap, by Margin) and each half of its own colour, and the rows a
// shade apart, so a wrong slice, half or row shows. Tint tells one file
// from another (a scale-2 file from its scale-1 one); Step makes odd and even
// rows and columns differ, as an enlarged picture's never do.
inline bool WriteSkin(const QString& Path, int W, int H, int Margin, int Tint = 0,
                      bool Step = false) {
    return WritePicture(Path, W, 2 * H, [=](int x, int y) {
        const int part = x < Margin ? 0 : x >= W - Margin ? 2 : 1;
        const bool fill = y >= H;
        const int odd = Step ? 20 * ((x + y) % 2) : 0;
        return QColor(40 + 80 * part + odd, fill ? 200 - 3 * (y - H) : 30 + 3 * y,
                      fill ? 220 - Tint : 60 + Tint + (x % 4) * 10);
    });
}

} // namespace sheettest
