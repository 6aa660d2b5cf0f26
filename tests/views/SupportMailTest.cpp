/*
 * Builds support mail links for bodies holding characters a mail program could split or misread:
 * ampersands, hashes, line ends, quotes, backslashes, non-ASCII text, and an empty body.
 */
#include "editor/views/SupportMail.h"
#include "tests/views/ViewTestSupport.h"

namespace
{
TEST (SupportMailTest, SubjectAndBodyReachTheMailProgramAsWritten)
{
    const juce::String bodies[] {
        "plain",
        "Host Name: Rock & Roll DAW #2\r\nCPU: 100% fast?\r\n",
        "a=b&c=d#anchor",
        "plus + sign, quote \" and $(dollar) `tick` \\ back",
        juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f"
                                              "e \xe2\x80\x94 \xe2\x84\xa2")),
        {},
    };

    for (const auto& body : bodies)
    {
        const auto link = createSupportMailUrl ("support@quillfen.com", "Vexmoor help", body).toString (true);

        // The subject's space is expected as %20, not +.
        EXPECT_TRUE (link.startsWith ("mailto:support@quillfen.com?subject=Vexmoor%20help")) << link;

        const auto fields = decodeStrictQuery (link);
        // Any raw & or # would add, cut or drop fields, so exactly two must decode.
        ASSERT_EQ (fields.size(), 2u) << link;
        EXPECT_EQ (fields.at ("subject"), "Vexmoor help") << link;
        EXPECT_EQ (fields.at ("body"), body) << link;
    }
}
} // namespace
