// TKestroAniProgress read from a text form stream: stored values through the
// setters, bitmap Data straight into the own bitmaps, a stored RoundValue
// shaping the window while the form is read, and a Prototype resolved last.
#include "tests/aniprogress_fixture.h"

#include "platform/vcl/FormReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace anitest;

namespace {

std::string Hex(const vcl::TBytes& Bytes) {
    std::string out;
    char buf[3];
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (i % 32 == 0) out += "\n      ";
        std::snprintf(buf, sizeof buf, "%02X", Bytes[i]);
        out += buf;
    }
    return out;
}

TEST(AniProgressStream, FormStreamSetsTheBarsAndLinksThePrototypeLast) {
    auto tile = MakeTile(3, 2, 0x44);
    const std::string text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 120
  object Bar2: TKestroAniProgress
    Left = 8
    Top = 40
    Width = 100
    Height = 10
    Margin = 9
    AnimInterval = 70
    Prototype = Bar1
  end
  object Bar1: TKestroAniProgress
    Left = 8
    Top = 8
    Width = 120
    Height = 17
    MainBitmap.Data = {)" + Hex(tile->WriteData()) +
                             R"(}
    Position = 30
    AnimInterval = 25
    Margin = 3
    RoundValue = 6
    TextAlignment = ptaLeft
  end
end
)";
    vcl::TForm form(nullptr);
    vcl::ReadComponentText(&form, text);
    auto* bar1 = dynamic_cast<TKestroAniProgress*>(form.FindComponent("Bar1"));
    auto* bar2 = dynamic_cast<TKestroAniProgress*>(form.FindComponent("Bar2"));
    ASSERT_NE(bar1, nullptr);
    ASSERT_NE(bar2, nullptr);

    EXPECT_EQ(bar1->MainBitmap()->Width(), 3);
    EXPECT_EQ(bar1->MainBitmap()->Height(), 2);
    EXPECT_EQ(bar1->Position(), 30);
    EXPECT_EQ(bar1->CaptionText(), "25%") << "Width is known before Position";
    EXPECT_EQ(bar1->TextAlignment(), TKestroAniProgress::ptaLeft);
    EXPECT_TRUE(bar1->HandleAllocated()) << "a stored RoundValue makes the window while reading";
    bool has = false;
    win::WindowRegionRects(bar1->Handle(), &has);
    EXPECT_TRUE(has);

    // The link comes after everything was read, so its copies win.
    EXPECT_EQ(bar2->Prototype(), bar1);
    EXPECT_EQ(bar2->ActiveMain(), bar1->MainBitmap());
    EXPECT_EQ(bar2->Margin(), 3);
    EXPECT_EQ(bar2->AnimInterval(), 25);
    EXPECT_EQ(bar2->RoundValue(), 6);
    EXPECT_FALSE(bar2->ComponentState().Contains(vcl::csReading));
}

} // namespace
