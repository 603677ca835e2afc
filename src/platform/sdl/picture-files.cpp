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
        if (candidate <= suffix && isFile(file)) {
            return file;
        }
    }
    return base_;
}

PictureFiles::PictureFiles(std::filesystem::path resourceFolder, Console& console)
    : resourceFolder_(std::move(resourceFolder)), console_(console) {}

PicturePtr PictureFiles::find(const std::string& path, std::string_view suffix) {
    if (PicturePtr inUse = found_[path].lock()) {
        return inUse;
    }
    auto picture = std::make_shared<PictureFile>(resourceFolder_ / path);
    if (!isFile(picture->variant(suffix))) {
        console_.print("WARNING: cannot find the image " + path);
        return nullptr;
    }
    found_[path] = picture;
    return picture;
}

} // namespace platform
