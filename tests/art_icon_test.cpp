// The program icon file: one 32 x 32, 16-colour image with consistent
// offsets, and a mask that agrees with the picture.
#include "tests/support/SourceRoot.h"
#include "tools/artgen/Icon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> CommittedIcon() {
    std::ifstream f(testsupport::SourceRoot() / "app" / "MainIcon.ico", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

unsigned Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
unsigned Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

class IconFile : public testing::TestWithParam<bool> {
protected:
    std::vector<std::uint8_t> Bytes() const {
        return GetParam() ? CommittedIcon() : artgen::MainIconFile();
    }
};

TEST_P(IconFile, DirectoryAndHeader) {
    const std::vector<std::uint8_t> b = Bytes();
    ASSERT_EQ(b.size(), 6u + 16u + 744u);
    EXPECT_EQ(Le16(b, 0), 0u); // reserved
    EXPECT_EQ(Le16(b, 2), 1u); // an icon, not a cursor
    EXPECT_EQ(Le16(b, 4), 1u); // one image
    EXPECT_EQ(b[6], 32);       // width
    EXPECT_EQ(b[7], 32);       // height
    EXPECT_EQ(b[8], 16);       // colours
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(Le16(b, 10), 1u); // planes
    EXPECT_EQ(Le16(b, 12), 4u); // bits per pixel
    EXPECT_EQ(Le32(b, 14), 744u);
    const unsigned offset = Le32(b, 18);
    EXPECT_EQ(offset, 22u);
    EXPECT_EQ(offset + Le32(b, 14), b.size());

    EXPECT_EQ(Le32(b, offset + 0), 40u);
    EXPECT_EQ(Le32(b, offset + 4), 32u);
    EXPECT_EQ(Le32(b, offset + 8), 64u) << "colour rows and mask rows together";
    EXPECT_EQ(Le16(b, offset + 12), 1u);
    EXPECT_EQ(Le16(b, offset + 14), 4u);
    EXPECT_EQ(Le32(b, offset + 16), 0u);
    const unsigned used = Le32(b, offset + 32);
    EXPECT_TRUE(used == 0 || used == 16) << used;
}

// Transparent pixels (mask bit set) must be black in the colour rows, or
// they would tint what lies under the icon.
TEST_P(IconFile, MaskAgreesWithThePicture) {
    const std::vector<std::uint8_t> b = Bytes();
    ASSERT_EQ(b.size(), 766u);
    const std::size_t palette = 22 + 40, xorRows = palette + 64, andRows = xorRows + 512;
    const std::vector<int> expected = artgen::MainIconIndices();
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y; // stored bottom-up
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t pair = b[xorRows + std::size_t(row) * 16 + std::size_t(x / 2)];
            const int index = x % 2 ? pair & 0xF : pair >> 4;
            const bool masked =
                b[andRows + std::size_t(row) * 4 + std::size_t(x / 8)] & (0x80 >> (x % 8));
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (masked) {
                EXPECT_EQ(index, 0);
            }
            EXPECT_EQ(masked ? -1 : index, expected[std::size_t(y * 32 + x)]);
            clear += masked;
        }
    }
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, 32 * 32);
}

// A little progress bar: blue on the left, grey on the right, across the
// middle row.
TEST_P(IconFile, ShowsADoneAndAnEmptyPart) {
    const std::vector<std::uint8_t> b = Bytes();
    ASSERT_EQ(b.size(), 766u);
    auto colour = [&](int x, int y) {
        const std::size_t xorRows = 22 + 40 + 64;
        const std::uint8_t pair = b[xorRows + std::size_t(31 - y) * 16 + std::size_t(x / 2)];
        const int index = x % 2 ? pair & 0xF : pair >> 4;
        const std::size_t e = 22 + 40 + std::size_t(index) * 4;
        return std::array<int, 3>{b[e + 2], b[e + 1], b[e]}; // r, g, b
    };
    const int y = 18;
    for (int x = 4; x <= 16; ++x) {
        const auto c = colour(x, y);
        EXPECT_GT(c[2], c[0]) << x; // bluish
    }
    for (int x = 20; x <= 27; ++x) {
        const auto c = colour(x, y);
        EXPECT_TRUE(c[0] == c[1] && c[1] == c[2] && c[0] > 0) << x; // grey
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedAndCommitted, IconFile, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "Committed" : "Generated";
                         });

} // namespace
