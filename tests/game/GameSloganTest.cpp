#include "editor/game/KrellixPromotions.h"
#include "editor/game/KrellixSlogan.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Rows of a picture that hold ink, from top to bottom, as runs of [first, last].
std::vector<juce::Range<int>> inkedRowRuns (const juce::Image& image)
{
    std::vector<juce::Range<int>> runs;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool inked = false;
        for (int x = 0; x < image.getWidth() && ! inked; ++x)
            inked = image.getPixelAt (x, y).getAlpha() > 0x40;

        if (! inked)
            continue;

        if (! runs.empty() && runs.back().getEnd() == y)
            runs.back().setEnd (y + 1);
        else
            runs.push_back ({ y, y + 1 });
    }

    return runs;
}

// Every slogan fits its bubble in at most three lines of the pixel font, centred from top to
// bottom, with a clear gap between the lines.
TEST (GameSlogan, LinesStayApartInsideTheBubble)
{
    const auto font =
        juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::PixelSquare8_ttf, BinaryData::PixelSquare8_ttfSize))
            .withHeight (7.0f);
    constexpr float zoom = 4.0f;
    const auto& area = krellix::slogan::area;

    for (const auto& promotion : krellix::promotions)
    {
        SCOPED_TRACE (promotion.slogan);
        juce::Image image (juce::Image::ARGB, (int) (256 * zoom), (int) (224 * zoom), true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (zoom));
            krellix::slogan::draw (g, promotion.slogan, font, juce::Colours::white);
        }

        const auto lines = inkedRowRuns (image);
        ASSERT_FALSE (lines.empty());
        EXPECT_LE (lines.size(), 3u);

        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_GE ((float) (lines[i].getStart() - lines[i - 1].getEnd()) / zoom, 2.0f);

        const auto top = (float) lines.front().getStart() / zoom - area.getY();
        const auto bottom = area.getBottom() - (float) lines.back().getEnd() / zoom;
        EXPECT_GE (top, 1.0f);
        EXPECT_GE (bottom, 1.0f);
        EXPECT_NEAR (top, bottom, 1.0f);

        const auto laidOut = krellix::slogan::layOut (promotion.slogan, font, juce::Colours::white);
        EXPECT_LE (laidOut.getWidth(), area.getWidth());
    }
}
} // namespace
