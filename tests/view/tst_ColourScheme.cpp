#include "view/ColourScheme.h"

#include <gtest/gtest.h>

using namespace kinora;

TEST(ColourScheme, ApplyColorsSetsThePanelAndTheFontOnly)
{
    ColourScheme scheme;
    EXPECT_EQ(scheme.PanelColour, 0xFFFFFFu); // the form's white panel until applied
    scheme.Colors.Background = 0x112233;
    scheme.Colors.Text = 0x445566;
    scheme.Colors.SLine = 0x778899;
    EXPECT_EQ(scheme.PanelColour, 0xFFFFFFu);
    scheme.ApplyColors();
    EXPECT_EQ(scheme.PanelColour, 0x112233u);
    EXPECT_EQ(scheme.FontColour, 0x445566u);
}

TEST(ColourScheme, FirstUseRuleAsksWhileBackgroundEqualsStandardLine)
{
    struct Row
    {
        std::uint32_t background, sline;
        bool asks;
    } rows[] = {{0xFFFFFF, 0xFFFFFF, true}, // nothing stored: all white
                {0, 0, true}, // OK pressed on the black first-use dialog
                {0xFFFFFF, 0x0000FF, false},
                {0x0000FF, 0xFFFFFF, false}};
    for (const Row &r : rows) {
        ColorValues c;
        c.Background = r.background;
        c.SLine = r.sline;
        EXPECT_EQ(NeedsColourSelection(c), r.asks) << std::hex << r.background << " " << r.sline;
    }
    EXPECT_TRUE(NeedsColourSelection(ColorValues {}));
}
