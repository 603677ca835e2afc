#pragma once

#include "platform/graphics.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorble::test {

// Graphics that touch no file: every picture exists, and every byte of a text is half its font size wide.
class FakeGraphics : public platform::Graphics {
public:
    struct FakePicture : platform::Picture {
        std::string path;
    };

    platform::PicturePtr loadPicture(const std::string& path) override {
        loadedPaths.push_back(path);
        auto picture = std::make_shared<FakePicture>();
        picture->path = path;
        return picture;
    }

    platform::Size measureText(const platform::Font& font, std::string_view line) override {
        return {static_cast<double>(line.size()) * font.size / 2, font.size};
    }

    std::vector<std::string> loadedPaths;
};

} // namespace quorble::test
