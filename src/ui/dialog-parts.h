#pragma once

#include "board/build-constants.h"
#include "platform/widgets.h"
#include "resources/datablock.h"
#include "vek/vek-utils.h"

#include <string>
#include <string_view>

namespace quorble {

enum class BoardSize { small, large };

// Two frames of the dialog sheet.
struct ButtonFrames {
    std::string_view normal;
    std::string_view pressed;
};

// Builds the pieces that every dialog and the help page are made of. Each button plays the button sound.
class DialogParts {
public:
    DialogParts(Datablock& datablock, Graphics& graphics, Scheduler& scheduler, const Vek& vek,
                const GameFonts& fonts);

    // An empty group at the centre of the screen.
    Group& addPage(Group& view) const;
    // Answers the board's size.
    Size addBoard(Group& page, BoardSize size) const;
    Button& addCloseButton(Group& page, Size board, Callback onRelease) const;
    Button& addButton(Group& group, Point where, ButtonFrames frames, Callback onRelease) const;
    Button& addLinkButton(Group& group, Point where, std::string label, Callback onRelease) const;
    Text& addText(Group& group, Point where, std::string text, platform::TextStyle style) const;
    void addRichText(Group& group, Point topLeft, std::string_view markup, platform::TextStyle style) const;
    platform::ScrollView& addScrollView(Group& group, Point where, Size size) const;

    platform::TextStyle titleStyle() const;
    platform::TextStyle bodyStyle(std::optional<double> width = {},
                                  platform::Align align = platform::Align::center) const;

    Datablock& datablock;
    const Vek& vek;

private:
    Graphics& graphics_;
    Scheduler& scheduler_;
    const GameFonts& fonts_;
};

} // namespace quorble
