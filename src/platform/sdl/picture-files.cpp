/*
 * Maps the names of pictures to files on disk, and hands out the same PictureFile for a name for
 * as long as somebody holds it. No pixels are read here. The choice of sharpness is made anew in
 * each call of variant, so one object serves any suffix.
 */
#include "platform/sdl/picture-files.h"

#include <utility>

namespace platform {

namespace {

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path PictureFile::variant(std::string_view suffix) const {
    for (const char* candidate : {"@4x", "@2x"}) {
        std::filesystem::path file = base_;
        file.replace_filename(base_.stem().string() + candidate + base_.extension().string());
        // The suffixes compare as text: for "@2x" the candidate "@4x" is greater and is passed
        // over, while "@2x" itself qualifies.
        if (candidate <= suffix && isFile(file)) {
            return file;
        }
    }
    return base_;
}

PictureFiles::PictureFiles(std::filesystem::path resourceFolder, Console& console, PictureFormat format)
    : resourceFolder_(std::move(resourceFolder)), console_(console), format_(format) {}

PicturePtr PictureFiles::find(const std::string& path, std::string_view suffix) {
    if (PicturePtr inUse = found_[path].lock()) {
        return inUse;
    }
    std::filesystem::path base = resourceFolder_ / path;
    if (format_ == PictureFormat::webp) {
        base.replace_extension(".webp");
    }
    auto picture = std::make_shared<PictureFile>(std::move(base));
    // When no sharper file exists, variant returns the base name unchecked, so its existence is
    // tested here.
    if (!isFile(picture->variant(suffix))) {
        console_.print("WARNING: cannot find the image " + path);
        return nullptr;
    }
    found_[path] = picture;
    return picture;
}

} // namespace platform
