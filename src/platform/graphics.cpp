/*
 * Cuts a sheet into equal frames and looks frames up by number; a reference that names none yields
 * a null frame, an empty name and a zero size.
 */
#include "platform/graphics.h"

#include <algorithm>

namespace platform {

SheetDescription SheetDescription::grid(Size frame, int count, Size sheet) {
    SheetDescription description{.sheetContentWidth = sheet.width, .sheetContentHeight = sheet.height};
    // Only whole frames count: a sheet 100 wide with frames 30 wide has 3 columns, so index 4
    // lands in row 1, column 1. At least one column keeps the divisions below valid.
    const int columns = frame.width > 0 ? std::max(1, static_cast<int>(sheet.width / frame.width)) : 1;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        description.frames.push_back(
            {.pixels = {column * frame.width, row * frame.height, frame.width, frame.height}});
    }
    return description;
}

const SheetFrame* FrameRef::find() const {
    if (!sheet || number < 1 || static_cast<std::size_t>(number) > sheet->description.frames.size()) {
        return nullptr;
    }
    return &sheet->description.frames[static_cast<std::size_t>(number) - 1];
}

std::string_view FrameRef::name() const {
    const SheetFrame* found = find();
    return found ? std::string_view(found->name) : std::string_view();
}

Size FrameRef::size() const {
    const SheetFrame* found = find();
    return found ? found->size() : Size{};
}

} // namespace platform
