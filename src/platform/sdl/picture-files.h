#pragma once

#include "platform/console.h"
#include "platform/graphics.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A picture as the name of its files. Its pixels are with whoever draws it.
class PictureFile : public Picture {
public:
    explicit PictureFile(std::filesystem::path base) : base_(std::move(base)) {}

    // The sharpest file there is, up to the one with the given suffix.
    std::filesystem::path variant(std::string_view suffix) const;

private:
    std::filesystem::path base_;
};

// How the resource folder keeps the pictures: under the names that the game asks for, or each as a WebP file
// beside its name, which takes fewer bytes to download.
enum class PictureFormat { asNamed, webp };

// Finds pictures in the resource folder, and shares those that are still in use.
class PictureFiles {
public:
    PictureFiles(std::filesystem::path resourceFolder, Console& console,
                 PictureFormat format = PictureFormat::asNamed);

    // A missing file gives a console line and an empty pointer.
    PicturePtr find(const std::string& path, std::string_view suffix);

private:
    std::filesystem::path resourceFolder_;
    Console& console_;
    PictureFormat format_;
    std::map<std::string, std::weak_ptr<const Picture>> found_;
};

} // namespace platform
