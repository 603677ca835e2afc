#pragma once

#include <memory>
#include <string>

namespace platform {

enum class FontWeight { regular, bold };

struct FontFile {
    // Empty when there is no font at all.
    std::string path;
    // Whether it is of the family that was asked for, rather than the nearest stand-in.
    bool isOfFamily = false;
};

// Finds the font file of a family: among the system's fonts on a desktop, among those that came with the
// game where there is no font service.
class FontFinder {
public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    FontFile find(const std::string& family, FontWeight weight) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
