/*
 * Checks that edited colours reach the panel and font only through applyColours, and that
 * needsColourSelection depends on whether background and standard line match.
 */
#include "view/ColourScheme.h"

#include <gtest/gtest.h>

using namespace kinora;

TEST(ColourScheme, ApplyColoursSetsThePanelAndTheFontOnly)
{
    ColourScheme scheme;
    EXPECT_EQ(scheme.panelColour, 0xFFFFFFu); // the form's white panel until applied
    scheme.colours.background = 0x112233;
    scheme.colours.text = 0x445566;
    // A third distinct value, so a mix-up with the panel or font colour would fail below.
    scheme.colours.standardLine = 0x778899;
    EXPECT_EQ(scheme.panelColour, 0xFFFFFFu);
    scheme.applyColours();
    EXPECT_EQ(scheme.panelColour, 0x112233u);
    EXPECT_EQ(scheme.fontColour, 0x445566u);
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
        // Fresh defaults for each row, so only the two compared fields vary.
        ColourValues c;
        c.background = r.background;
        c.standardLine = r.sline;
        EXPECT_EQ(needsColourSelection(c), r.asks) << std::hex << r.background << " " << r.sline;
    }
    // Default-constructed values must ask too, so their background and standardLine have to start
    // out equal.
    EXPECT_TRUE(needsColourSelection(ColourValues {}));
}
