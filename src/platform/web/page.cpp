#include "platform/web/page.h"

#include "platform/sdl/projection.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

struct Running {
    Window& window;
    Runtime& runtime;
    ChannelAudio& audio;
    PageSystem& system;
    PageQuestions questions;
    Millis holdAt;
    bool hasMenuFiles = false;
    bool hasPlayFiles = false;
    // From the frame after the one that first finds the menu's files in, but not while the app waits for the
    // files of play: a touch that came before began while the app could not take it.
    bool takesInput = false;
    // Once another page of the game has taken over, for as long as this page lives.
    bool isStopped = false;
    const Scene* shownScene = nullptr;
    std::string answer;
};

// The browser calls back into plain functions, which find the app here.
Running*& running() {
    static Running* app = nullptr;
    return app;
}

// 1 once the page has fetched the files of the splash and the menu, 2 once it also has those of play. The
// music and the scenery of later levels may still come after.
int filesFetched() {
    return EM_ASM_INT({ return Module.quorblePage.filesFetched(); });
}

void noteScene(Running& app) {
    const Scene* scene = app.runtime.scenes().currentScene();
    if (scene != app.shownScene) {
        app.shownScene = scene;
        EM_ASM({ Module.quorblePage.sceneChanged(UTF8ToString($0)); }, std::string(scene->name()).c_str());
    }
}

// The clock stops before the first screen is over until the menu's files have come, and the player's input
// is dropped until then, and while the app waits for the files of play.
void runFrame(void* /*unused*/) {
    Running* app = running();
    if (!app || app->isStopped) {
        return;
    }
    if (!app->hasPlayFiles) {
        const int fetched = filesFetched();
        app->hasMenuFiles = fetched >= 1;
        app->hasPlayFiles = fetched >= 2;
        if (app->hasPlayFiles) {
            app->system.playFilesArrived();
        }
        if (!app->hasMenuFiles && app->runtime.scheduler().now() >= app->holdAt) {
            return;
        }
    }
    const auto input =
        app->takesInput && !app->system.isWaiting() ? Window::Input::take : Window::Input::drop;
    app->takesInput = app->hasMenuFiles && !app->system.isWaiting();
    // Still frames cost next to nothing, as on a desktop, where the app sleeps through them.
    if (app->hasMenuFiles && app->window.canSkipFrame(app->runtime)) {
        return;
    }
    if (!app->window.runFrame(app->runtime, input)) {
        emscripten_cancel_main_loop();
        EM_ASM({ Module.quorblePage.leave(); });
        return;
    }
    noteScene(*app);
}

Size pageSize() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {width, height};
}

// Where a content point lies on the page, in CSS pixels.
Point onPage(const Runtime& runtime, Point content) {
    return Projection(runtime.viewport(), pageSize()).toOutput(content);
}

const char* pointAnswer(Running& app, std::optional<Point> content) {
    if (!content) {
        app.answer = "null";
    } else {
        const Point point = onPage(app.runtime, *content);
        app.answer = "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
    }
    return app.answer.c_str();
}

void pushKey(SDL_Keycode key, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

} // namespace

DeviceFacts Page::device(DeviceFacts profile) {
    const double ratio = emscripten_get_device_pixel_ratio();
    int width = 0;
    int height = 0;
    emscripten_get_screen_size(&width, &height);
    const Size page = pageSize();
    // The larger of the screen and the page, as the page may grow to fill the screen later.
    const double wide = std::max({page.width, page.height, static_cast<double>(std::max(width, height))});
    const double narrow =
        std::max(std::min(page.width, page.height), static_cast<double>(std::min(width, height)));
    profile.pixelWidth = std::max(1, static_cast<int>(std::lround(narrow * ratio)));
    profile.pixelHeight = std::max(profile.pixelWidth, static_cast<int>(std::lround(wide * ratio)));
    return profile;
}

std::string Page::documentsFolder() {
    return emscripten_run_script_string("Module.quorblePage.documentsFolder");
}

void Page::keepSavedFile(const std::filesystem::path& file, std::string_view bytes) {
    EM_ASM({ Module.quorblePage.keepFile(UTF8ToString($0), UTF8ToString($1, $2)); }, file.c_str(),
           bytes.data(), bytes.size());
}

void Page::run(const PageApp& app, PageQuestions questions, Millis holdAt) {
    running() = new Running{app.window, app.runtime, app.audio, app.system, std::move(questions), holdAt};
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, EM_FALSE);
}

bool Page::isFileComing(const std::filesystem::path& file) {
    return EM_ASM_INT({ return Module.quorblePage.isComing(UTF8ToString($0)) ? 1 : 0; }, file.c_str()) != 0;
}

void PageSystem::openUrl(const std::string& url) {
    opened_.push_back(url);
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

void PageSystem::whenPlayFilesArrive(const Lifetime& owner, std::function<void()> ready) {
    if (filesFetched() >= 2) {
        ready();
        return;
    }
    waiting_ = Waiting{owner.watch(), std::move(ready)};
    EM_ASM({ Module.quorblePage.awaitPlayFiles(); });
}

void PageSystem::playFilesArrived() {
    if (auto waiting = std::exchange(waiting_, std::nullopt); waiting && !waiting->owner.expired()) {
        waiting->ready();
    }
}

} // namespace platform

// The page's script calls these. Each answer lives until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quorble_state() {
    platform::Running* app = platform::running();
    if (!app) {
        return "null";
    }
    app->answer = app->questions.state();
    return app->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quorble_find(const char* frame) {
    platform::Running* app = platform::running();
    return app ? platform::pointAnswer(*app, app->questions.find(frame)) : "null";
}

EMSCRIPTEN_KEEPALIVE const char* quorble_cell(int row, int col) {
    platform::Running* app = platform::running();
    return app ? platform::pointAnswer(*app, app->questions.cell(row, col)) : "null";
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void quorble_back() {
    platform::pushKey(SDLK_AC_BACK, SDL_KEYDOWN);
    platform::pushKey(SDLK_AC_BACK, SDL_KEYUP);
}

// While the page is hidden or gone. The app saves as it is suspended, and plays on when resumed.
EMSCRIPTEN_KEEPALIVE void quorble_suspend() {
    if (platform::Running* app = platform::running()) {
        app->runtime.systemEvent(platform::SystemEvent::suspend);
    }
}

EMSCRIPTEN_KEEPALIVE void quorble_resume() {
    platform::Running* app = platform::running();
    if (app && !app->isStopped) {
        app->runtime.systemEvent(platform::SystemEvent::resume);
    }
}

// Another page of the game takes over: this one saves and plays no more.
EMSCRIPTEN_KEEPALIVE void quorble_stop() {
    if (platform::Running* app = platform::running()) {
        app->runtime.systemEvent(platform::SystemEvent::suspend);
        app->isStopped = true;
        emscripten_pause_main_loop();
    }
}

// A file that the page fetched after the program started.
EMSCRIPTEN_KEEPALIVE void quorble_file_arrived(const char* file) {
    if (platform::Running* app = platform::running()) {
        app->audio.arrived(file);
    }
}

EMSCRIPTEN_KEEPALIVE int quorble_takes_input() {
    const platform::Running* app = platform::running();
    return app && app->takesInput && !app->system.isWaiting() && !app->isStopped ? 1 : 0;
}

// Before the program starts.
EMSCRIPTEN_KEEPALIVE const char* quorble_image_suffix() {
    static const std::string suffix = platform::pageImageSuffix();
    return suffix.c_str();
}
}
