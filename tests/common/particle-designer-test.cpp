/*
 * Loads particle settings from XML or JSON files in a temporary folder and checks the resulting
 * map of numbers, the position flag and the texture name. The load helper writes the text and
 * reads it back through loadParams with a fixed texture name, which must win over the one in the
 * file. Failures return nothing and leave a line on the shared console.
 */
#include "common/particle-designer.h"

#include "support/captured-console.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

namespace quorble::particleDesigner {
namespace {

using testing::Pair;

class ParticleDesigner : public testing::Test {
protected:
    auto load(const std::string& name, std::string_view text) {
        folder.write(name, text);
        return loadParams(folder.path(), name, "given.png", console);
    }

    test::TempFolder folder;
    test::CapturedConsole console;
};

TEST_F(ParticleDesigner, ReadsTheFirstDirectChildOfEachName) {
    // The extension matches in any case, but most element names do not: Duration is ignored, so
    // duration stays at 0. The life span is stored under its own spelling, particleLifespan. The
    // angle inside the group is no direct child, so 2 wins over 1, and over the later 3.
    const auto params = load("a.PEX", R"(<anyName>
        <texture name="own.png"/> <absolutePosition value="1"/>
        <group><angle value="1"/></group> <angle value="2"/> <angle value="3"/>
        <particleLifeSpan value=" 0.5 "/> <particleLifespanVariance value="+1e-1"/> <Duration value="9"/>
        <sourcePositionVariance x="4" y="-5"/>
        <finishColorVariance red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
        </anyName>)")
                            .value();
    EXPECT_THAT(params.numbers,
                testing::IsSupersetOf(
                    {Pair("angle", 2.0), Pair("particleLifespan", 0.5), Pair("particleLifespanVariance", 0.1),
                     Pair("duration", 0.0), Pair("gravityx", 0.0), Pair("sourcePositionVariancey", -5.0),
                     Pair("finishColorVarianceGreen", 0.2), Pair("finishColorVarianceAlpha", 0.4)}));
    // Elements that are absent still get an entry of 0, so the size is fixed however few the file
    // contains.
    EXPECT_EQ(params.numbers.size(), 49);
    EXPECT_TRUE(params.absolutePosition);
    EXPECT_EQ(params.textureFileName, "given.png");
}

TEST_F(ParticleDesigner, LeavesOutAParameterThatIsNoNumber) {
    // An element that is present without a usable number gets no entry at all, unlike an absent
    // one. The word true does not set the flag in XML either.
    for (const std::string attribute : {"", "value=''", "value='12px'", "value='nan'", "value='true'"}) {
        const auto params =
            parsePex("<a><speed " + attribute + "/><absolutePosition " + attribute + "/></a>").value();
        EXPECT_FALSE(params.numbers.contains("speed")) << attribute;
        EXPECT_FALSE(params.absolutePosition) << attribute;
    }
}

TEST_F(ParticleDesigner, TakesJsonAsItStandsButForTheTexture) {
    const auto params =
        load("a.Json", R"({"speed": 3, "absolutePosition": true, "textureFileName": "own.png"})").value();
    // No zeros are filled in for JSON, so the map holds just the one number that was given.
    EXPECT_THAT(params.numbers, testing::ElementsAre(Pair("speed", 3)));
    EXPECT_TRUE(params.absolutePosition);
    EXPECT_EQ(params.textureFileName, "given.png");
}

TEST_F(ParticleDesigner, AnUnusableFileGivesALineAndNothing) {
    // Only the last extension counts, so a .pex in the middle of the name does not help.
    EXPECT_FALSE(load("a.pex.bak", "<a/>"));
    EXPECT_EQ(console.take(), "Unrecognized particle file type for filename: a.pex.bak\n");
    EXPECT_FALSE(load("cut.pex", "<a><speed"));
    EXPECT_FALSE(load("list.json", "[1]"));
    // Called directly, because the helper would create the file.
    EXPECT_FALSE(loadParams(folder.path(), "absent.pex", "", console));
    EXPECT_THAT(console.take(), testing::MatchesRegex(".*cut.pex\n.*list.json\n.*absent.pex\n"));
}

} // namespace
} // namespace quorble::particleDesigner
