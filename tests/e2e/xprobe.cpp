// Helper for the real-window test: talks to the X server the demo runs on.
//   xprobe wait TITLE SECONDS      prints "x y w h" of the window once it is mapped
//   xprobe shot FILE.png [X Y W H] screenshot of the whole screen, or of one rectangle
//   xprobe close TITLE             asks the window to close, as a window manager's close button
//   does
//   xprobe state TITLE             prints "mapped", "unmapped" or "gone" for the window
//   xprobe pixel FILE.png X Y      prints "r g b" of one pixel of a screenshot xprobe region
//   FILE.png X0 Y0 X1 Y1
//                                  prints "minLuma maxLuma meanR meanG meanB" of [X0,X1) x [Y0,Y1)
//   xprobe cells FILE.png X0 Y0 X1 Y1 S
//                                  prints how many S x S cells from (X0, Y0) are not one colour
//   xprobe resources TEXT          sets the X resources (RESOURCE_MANAGER), as xrdb does
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window FindByName(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = title == name;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = FindByName(d, children[i], title);
    if (children) XFree(children);
    return found;
}

int Wait(const std::string& title, double seconds) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Window w = FindByName(d, DefaultRootWindow(d), title);
        XWindowAttributes a;
        if (w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
            std::printf("%d %d %d %d\n", x, y, a.width, a.height);
            XCloseDisplay(d);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(d);
    std::fprintf(stderr, "xprobe: no window titled '%s'\n", title.c_str());
    return 1;
}

int Close(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Window w = FindByName(d, DefaultRootWindow(d), title);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}

int State(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Window w = FindByName(d, DefaultRootWindow(d), title);
    XWindowAttributes a;
    const char* state = "gone";
    if (w && XGetWindowAttributes(d, w, &a))
        state = a.map_state == IsUnmapped ? "unmapped" : "mapped";
    std::printf("%s\n", state);
    XCloseDisplay(d);
    return 0;
}

int Shot(const char* file, int x, int y, int w, int h) {
    int argc = 1;
    char arg0[] = "xprobe";
    char* argv[] = {arg0, nullptr};
    QGuiApplication app(argc, argv);
    QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, x, y, w, h);
    return p.save(QString::fromLocal8Bit(file)) ? 0 : 1;
}

int Pixel(const char* file, int x, int y) {
    QImage img(QString::fromLocal8Bit(file));
    if (img.isNull() || !img.rect().contains(x, y)) return 1;
    QRgb c = img.pixel(x, y);
    std::printf("%d %d %d\n", qRed(c), qGreen(c), qBlue(c));
    return 0;
}

int RegionStats(const char* file, int x0, int y0, int x1, int y1) {
    QImage img(QString::fromLocal8Bit(file));
    if (img.isNull() || x0 >= x1 || y0 >= y1 || !img.rect().contains(x0, y0) ||
        !img.rect().contains(x1 - 1, y1 - 1))
        return 1;
    int minL = 255, maxL = 0;
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            QRgb c = img.pixel(x, y);
            int l = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            minL = std::min(minL, l);
            maxL = std::max(maxL, l);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    double n = double(x1 - x0) * (y1 - y0);
    std::printf("%d %d %.0f %.0f %.0f\n", minL, maxL, r / n, g / n, b / n);
    return 0;
}

int MixedCells(const char* file, int x0, int y0, int x1, int y1, int s) {
    QImage img(QString::fromLocal8Bit(file));
    if (img.isNull() || s < 1 || x0 >= x1 || y0 >= y1 || !img.rect().contains(x0, y0) ||
        !img.rect().contains(x1 - 1, y1 - 1))
        return 1;
    int mixed = 0;
    for (int y = y0; y + s <= y1; y += s)
        for (int x = x0; x + s <= x1; x += s) {
            const QRgb first = img.pixel(x, y);
            bool same = true;
            for (int k = 1; k < s * s && same; ++k)
                same = img.pixel(x + k % s, y + k / s) == first;
            mixed += same ? 0 : 1;
        }
    std::printf("%d\n", mixed);
    return 0;
}

int SetResources(const char* text) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text),
                    static_cast<int>(std::strlen(text)));
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && !std::strcmp(argv[1], "wait")) return Wait(argv[2], std::atof(argv[3]));
    if (argc == 3 && !std::strcmp(argv[1], "shot")) return Shot(argv[2], 0, 0, -1, -1);
    if (argc == 7 && !std::strcmp(argv[1], "shot"))
        return Shot(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                    std::atoi(argv[6]));
    if (argc == 3 && !std::strcmp(argv[1], "close")) return Close(argv[2]);
    if (argc == 3 && !std::strcmp(argv[1], "state")) return State(argv[2]);
    if (argc == 5 && !std::strcmp(argv[1], "pixel"))
        return Pixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 7 && !std::strcmp(argv[1], "region"))
        return RegionStats(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                           std::atoi(argv[6]));
    if (argc == 8 && !std::strcmp(argv[1], "cells"))
        return MixedCells(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                          std::atoi(argv[6]), std::atoi(argv[7]));
    if (argc == 3 && !std::strcmp(argv[1], "resources")) return SetResources(argv[2]);
    std::fprintf(
        stderr,
        "usage: xprobe wait TITLE SECONDS | shot FILE [X Y W H] | close TITLE | state TITLE | "
        "pixel FILE X Y\n");
    return 2;
}
