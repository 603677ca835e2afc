/*
 * Lays out the main menu and connects its buttons to the game's services. A group at the centre of
 * the screen holds the background, the title in the top right corner and a button panel along the
 * left edge. Button actions pass through onRelease, which drops them while the scene is busy and
 * logs those that run. Play opens the mode dialog with gameModeSelected as its callback, and that
 * call leaves the menu for the game.
 */
#include "ui/menu-scene.h"

#include "platform/widgets.h"

namespace quorble {

namespace {

constexpr Size BACKGROUND_SIZE{640, 400};
constexpr double LONG_SCREEN_RATIO = 1.5;
constexpr double LONG_SCREEN_TITLE_INSET = 30;
// From the left edge of the screen.
constexpr double BUTTON_X = 130;

} // namespace

void MenuScene::create(Group& view) {
    auto& screen = view.addAt<Group>(needs_.vek.centerPos());
    needs_.musicManager.start(Music::menu);
    const Sheet sheet = needs_.datablock.loadMenuSheet();
    Image& background =
        screen.insert(needs_.datablock.createImage("images/menu/background-menu.png", BACKGROUND_SIZE));
    // Scaled to cover the visible area, whatever the shape of the screen.
    background.setScale(coverScale(BACKGROUND_SIZE, needs_.vek.viewableSize()));
    addTitle(screen, sheet);
    addPanel(screen, sheet);
}

void MenuScene::addTitle(Group& screen, const Sheet& sheet) const {
    auto& title = screen.add<Image>(
        sheet.frame(isSliderEngine(needs_.engineType) ? "NAME-OF-GAME-QUORBLE-SLIDER" : "NAME-OF-GAME"));
    const Size viewable = needs_.vek.viewableSize();
    // The ratio must be above 1.5; at exactly 1.5 the title stays flush with the right edge.
    const double inset = needs_.deviceConfig.aspectRatio > LONG_SCREEN_RATIO ? LONG_SCREEN_TITLE_INSET : 0;
    // Puts the title's centre half its size inside the corner. On a 600 by 400 view, a 200 by 100
    // title without inset goes to (200, -150), so it ends at x 300 and begins at y -200.
    title.position = {(viewable.width - title.size().width) / 2 - inset,
                      (title.size().height - viewable.height) / 2};
}

void MenuScene::addPanel(Group& screen, const Sheet& sheet) {
    // The panel's origin is the left edge of the screen, so BUTTON_X holds for screens of
    // different widths.
    auto& panel = screen.addAt<Group>({-needs_.vek.viewableSize().width / 2, 0});
    auto& slab = panel.add<Image>(sheet.frame("menu-hud"));
    slab.position.x = slab.size().width / 2;

    // The pressed frame is found by name, so the sheet must hold both, such as "PLAY-BUTTON" and
    // "PLAY-BUTTON-PRESSED".
    const auto addButton = [&](const std::string& frame, double y, const char* eventId, Callback action) {
        panel.addAt<Button>({BUTTON_X, y}, sheet.frame(frame), sheet.frame(frame + "-PRESSED"),
                            onRelease(eventId, std::move(action)));
    };
    addButton("PLAY-BUTTON", -110, "Clicked:play", [this] {
        needs_.navigator.showOverlay(
            {.id = "gameModes", .gameModeSelected = std::bind_front(&MenuScene::gameModeSelected, this)});
    });
    addButton("MORE GAMES-BUTTON", -50, "Clicked:moreGames", [this] { needs_.ads.showMoreApps(); });
    addButton("OPTIONS-BUTTON", 2, "Clicked:options",
              [this] { needs_.navigator.showOverlay({.id = "options"}); });
    addButton("CREDITS-BUTTON", 54, "Clicked:credits", [this] {
        needs_.navigator.showOverlay({.id = "credits", .title = "About " + needs_.app.name});
    });
    addButton("CROWN-BUTTON", 106, "Clicked:leaderBoard", [this] { needs_.sgs.showLeaderboard(); });
}

Callback MenuScene::onRelease(std::string eventId, Callback action) {
    return needs_.vek.newButtonCallback([this, eventId = std::move(eventId), action = std::move(action)] {
        // Looked up at the press and not when the button is made, since the buttons are built
        // while the scene is still busy.
        if (!isBusy_) {
            action();
            needs_.analytics.logEvent("design", {eventId});
        }
    });
}

void MenuScene::gameModeSelected(GameMode mode, Start start) const {
    needs_.musicManager.stop(MusicStop::fade);
    needs_.navigator.showGame(mode, start);
}

} // namespace quorble
