// What the game is measured against: a bare SDL loop that draws a background, the board and 64 pieces, 60
// times a second. It uses the game's art and none of its code.
//
//     bench-baseline ASSETS FRAMES

#include "meters.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

namespace quorble::bench {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
// Integer division gives 16,666,666 ns, a fraction of a nanosecond under a true sixtieth of a
// second.
constexpr std::chrono::nanoseconds FRAME_TIME{1'000'000'000 / 60};
constexpr int WARM_UP_FRAMES = 30;

// In pixels, as the game lays them out.
constexpr SDL_Rect BACKGROUND{0, -120, 1280, 960};
constexpr SDL_Point BOARD_CORNER{480, 20};
constexpr SDL_Point FIRST_PIECE{500, 42};
constexpr int CELL_SIZE = 81;
constexpr int PIECE_SIZE = 61;
constexpr int LINE_LENGTH = 8;
constexpr std::array PIECES{"1-blue", "1-brown", "1-green", "1-orange", "1-red", "1-white", "1-yellow"};

struct Copy {
    SDL_Texture* texture;
    SDL_Rect from;
    SDL_Rect to;
};

// Turns SDL's way of failing, a null pointer, into an exception with SDL's own message, and
// otherwise hands the pointer straight through so that calls can be wrapped in place.
template <class T>
T* orThrow(T* made) {
    if (made == nullptr) {
        throw std::runtime_error(SDL_GetError());
    }
    return made;
}

// Searches the list from the start, so the first of two frames with the same name wins. A missing
// key throws as an unknown name does, because at() checks.
SDL_Rect frameNamed(const nlohmann::json& catalogue, const char* name) {
    for (const auto& frame : catalogue.at("frames")) {
        if (frame.at("name") == name) {
            return {frame.at("x"), frame.at("y"), frame.at("width"), frame.at("height")};
        }
    }
    throw std::runtime_error(std::string("no frame named ") + name);
}

// The order of the vector is the order of drawing: background, board, then pieces, each over the
// last. The board and all pieces point to one sheet texture and differ only in the rectangle they
// take from it.
std::vector<Copy> loadPicture(SDL_Renderer* renderer, const std::string& folder) {
    SDL_Texture* background = orThrow(IMG_LoadTexture(renderer, (folder + "bg-1@2x.jpg").c_str()));
    SDL_Texture* sheet = orThrow(IMG_LoadTexture(renderer, (folder + "game-assets@2x.png").c_str()));
    const auto catalogue = nlohmann::json::parse(std::ifstream(folder + "game-assets@2x.json"));
    const SDL_Rect board = frameNamed(catalogue, "GAME-BOARD");
    // Source and destination have the same size, so nothing is scaled. The background is 960 high
    // in a window of 720, and its offset of -120 hides 120 rows at the top and as many at the
    // bottom.
    std::vector<Copy> picture{{background, {0, 0, BACKGROUND.w, BACKGROUND.h}, BACKGROUND},
                              {sheet, board, {BOARD_CORNER.x, BOARD_CORNER.y, board.w, board.h}}};
    for (int cell = 0; cell < LINE_LENGTH * LINE_LENGTH; ++cell) {
        // Cells run row by row: cell 10 is column 2 of row 1, so its corner is at 500 + 2 * 81 =
        // 662 and 42 + 81 = 123.
        const SDL_Rect place{FIRST_PIECE.x + cell % LINE_LENGTH * CELL_SIZE,
                             FIRST_PIECE.y + cell / LINE_LENGTH * CELL_SIZE, PIECE_SIZE, PIECE_SIZE};
        // With 7 pieces to a line of 8, each line starts one piece further on: cell 7 takes piece
        // 0 again and cell 8, the first of the second line, takes piece 1.
        picture.push_back({sheet, frameNamed(catalogue, PIECES[cell % PIECES.size()]), place});
    }
    return picture;
}

void run(const std::string& assets, int frameCount) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = orThrow(SDL_CreateWindow("Baseline", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN));
    SDL_Renderer* renderer = orThrow(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    SDL_ShowWindow(window);
    const std::vector<Copy> picture = loadPicture(renderer, assets + "/images/game/");

    CpuMeter meter;
    auto nextFrame = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frameCount; ++frame) {
        // Starting the meter afresh keeps the first 30 frames out of the result. A run of 30
        // frames or fewer never gets here and is measured whole.
        if (frame == WARM_UP_FRAMES) {
            meter = {};
        }
        // Empties the queue and ignores what was in it, so a request to close the window does not
        // end the run; only the frame count does.
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        for (const Copy& copy : picture) {
            SDL_RenderCopy(renderer, copy.texture, &copy.from, &copy.to);
        }
        SDL_RenderPresent(renderer);
        // The deadline moves on from the previous deadline, not from the present time, so one late
        // frame does not delay all later ones. A deadline already past does not sleep at all.
        std::this_thread::sleep_until(nextFrame += FRAME_TIME);
    }
    meter.reportAs("loop");
    SDL_Quit();
}

} // namespace
} // namespace quorble::bench

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench-baseline ASSETS FRAMES\n";
        return EXIT_FAILURE;
    }
    // std::stoi throws if FRAMES does not start with a number; zero or less draws nothing.
    quorble::bench::run(argv[1], std::stoi(argv[2]));
}
