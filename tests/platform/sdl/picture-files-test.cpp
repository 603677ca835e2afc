#include "platform/sdl/picture-files.h"

#include "support/temp-folder.h"

#include <gmock/gmock.h>

#include <sstream>

namespace quorble::test {
namespace {

using namespace platform;
using testing::HasSubstr;

// The file that the picture asked for by its desktop name is drawn from, or "" when there is none.
std::string chosenFile(PictureFiles& files, const std::filesystem::path& folder, const std::string& path,
                       std::string_view suffix) {
    const PicturePtr picture = files.find(path, suffix);
    const auto* file = dynamic_cast<const PictureFile*>(picture.get());
    return file ? file->variant(suffix).lexically_relative(folder).string() : "";
}

TEST(PictureFilesTest, TakesTheSharpestFileUpToTheSuffixInTheFolderFormat) {
    const TempFolder folder;
    for (const char* name : {"bg.jpg", "bg@2x.jpg", "bg.webp", "bg@2x.webp", "bg@4x.webp", "sheet.png",
                             "sheet.webp", "only-desktop.png", "only-site.webp"}) {
        folder.write(name, "pixels");
    }
    const struct {
        PictureFormat format;
        const char* path;
        const char* suffix;
        const char* file;
    } cases[] = {
        {PictureFormat::asNamed, "bg.jpg", "@4x", "bg@2x.jpg"},
        {PictureFormat::asNamed, "bg.jpg", "", "bg.jpg"},
        {PictureFormat::asNamed, "only-site.png", "@4x", ""},
        {PictureFormat::webp, "bg.jpg", "@4x", "bg@4x.webp"},
        {PictureFormat::webp, "bg.jpg", "@2x", "bg@2x.webp"},
        {PictureFormat::webp, "bg.jpg", "", "bg.webp"},
        {PictureFormat::webp, "sheet.png", "@4x", "sheet.webp"},
        {PictureFormat::webp, "only-desktop.png", "@4x", ""},
    };
    for (const auto& [format, path, suffix, file] : cases) {
        SCOPED_TRACE(std::string(path) + suffix + (format == PictureFormat::webp ? " as WebP" : " as named"));
        std::ostringstream log;
        Console console(log);
        PictureFiles files(folder.path(), console, format);
        EXPECT_EQ(chosenFile(files, folder.path(), path, suffix), file);
        if (*file == '\0') {
            EXPECT_THAT(log.str(), HasSubstr(path));
        }
    }
}

} // namespace
} // namespace quorble::test
