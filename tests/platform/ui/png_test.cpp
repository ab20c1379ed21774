#include "platform/ui/png_qt.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

QImage randomImage(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
        }
    }
    return image;
}

// A screen as the program draws it: flat colours, a few edges, a gradient.
QImage screenLikeImage()
{
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    for (int y = 100; y < 200; ++y) {
        for (int x = 0; x < 1024; ++x) {
            image.setPixel(x, y, qRgb(x % 256, 255 - x % 256, y));
        }
    }
    return image;
}

// Each image is written, read back by Qt's own reader and compared pixel by
// pixel with what was drawn.
TEST(Png, WhatIsWrittenReadsBackPixelForPixel)
{
    struct Row
    {
        const char* name;
        QImage image;
    };
    const Row rows[] = {
        {"one pixel", randomImage(1, 1, 1)},
        {"odd sizes, every byte value", randomImage(37, 19, 2)},
        {"a screen", screenLikeImage()},
        {"another pixel format", randomImage(64, 8, 3).convertToFormat(QImage::Format_RGB888)},
        {"transparency",
         [] {
             QImage image(5, 3, QImage::Format_ARGB32);
             image.fill(qRgba(10, 20, 30, 40));
             image.setPixel(2, 1, qRgba(200, 100, 50, 255));
             return image;
         }()},
    };
    const fs::path folder = fs::temp_directory_path() / "bridgeclub-png-test";
    fs::create_directories(folder);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = (folder / "image.png").string();
        ASSERT_TRUE(platform::ui::detail::writePng(row.image, path).ok());
        QImage read;
        ASSERT_TRUE(read.load(QString::fromStdString(path), "PNG"));
        ASSERT_EQ(read.size(), row.image.size());
        const QImage expected = row.image.convertToFormat(QImage::Format_ARGB32);
        const QImage actual = read.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
            }
        }
    }
    fs::remove_all(folder);
}

TEST(Png, AFileThatCannotBeWrittenIsAnError)
{
    const fs::path folder = fs::temp_directory_path() / "bridgeclub-png-folder";
    fs::create_directories(folder);
    const platform::Status status = platform::ui::detail::writePng(randomImage(4, 4, 4), folder.string());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find(folder.string()), std::string::npos);
    fs::remove_all(folder);
}

} // namespace
