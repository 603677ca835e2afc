/*
 * Drives LinkUpAudio on a SilentAudio, which tells what was started, what a channel plays and how
 * loud it is. Sound effects need init first, whereas the music tests start tracks without it.
 * Fades run on the scheduler, so the tests advance it to reach a chosen point of a fade.
 */
#include "resources/linkup-audio.h"

#include "platform/silent-audio.h"
#include "support/captured-console.h"
#include "support/memory-game-store.h"
#include "support/source-folders.h"
#include "support/temp-folder.h"

#include <gmock/gmock.h>

namespace quorble {
namespace {

using testing::ElementsAre;

class GameAudio : public testing::Test {
protected:
    // Starts a looping track with a fade-in of three seconds, which the times in the music tests
    // rely on.
    void playTrack(const char* name) {
        linkUpAudio.playMusic({.soundFile = name, .loop = -1, .fadeIn = 3000});
    }

    test::TempFolder documents;
    test::CapturedConsole console;
    test::MemoryGameStore cloud;
    Scheduler scheduler;
    VekTimer vektimer{scheduler};
    DeviceConfig device{{}};
    platform::JsonStore store{documents.path(), console};
    GameData gameData{store, device, cloud, console};
    GameConfig gameConfig;
    platform::SilentAudio audio{scheduler, test::assetFolder(), console};
    // Built from nearly all the members above, so it has to come after them.
    LinkUpAudio linkUpAudio{audio, vektimer, device, gameData, gameConfig};
};

TEST_F(GameAudio, IsSilentBeforeInit) {
    linkUpAudio.playButtonSound();
    linkUpAudio.playZapSound();
    linkUpAudio.playCountdownSound();
    linkUpAudio.stopCountdownSound();
    linkUpAudio.stopMusic(MusicStop::fade);
    EXPECT_THAT(audio.takeStarted(), testing::IsEmpty());
    // The fading stop must not leave a timer behind when there is no music.
    EXPECT_EQ(scheduler.liveTimers(), 0);
}

TEST_F(GameAudio, OnlyAndroidLoadsOggFiles) {
    // This folder holds no sounds, so each file asked for is reported by name, and the console
    // shows which extension was chosen.
    platform::SilentAudio withoutFiles(scheduler, documents.path(), console);
    for (const auto& [name, files] :
         {std::pair{"Android", "zap.ogg.*menu.ogg"}, {"Linux", "zap.wav.*menu.mp3"}}) {
        LinkUpAudio sounds(withoutFiles, vektimer, DeviceConfig({.platform = name}), gameData, gameConfig);
        sounds.init();
        sounds.playMusic({.soundFile = "menu"});
        sounds.playZapSound();
        EXPECT_THAT(console.take(), testing::ContainsRegex(files));
    }
}

TEST_F(GameAudio, DropAndZapHaveChannelsOfTheirOwnAndNeverOverlap) {
    linkUpAudio.init();
    for (int i = 0; i < 40; ++i) {
        linkUpAudio.playSlideSound();
    }
    // Of 40 requests 29 find a channel. Drop and zap still start below, so their channels were not
    // given away.
    EXPECT_EQ(audio.takeStarted().size(), 29);
    // The second round comes 10 ms after the first, while both sounds still play, and starts
    // nothing. The third comes 5000 ms later and starts both again.
    for (const Millis wait : {10, 5000, 0}) {
        linkUpAudio.playPieceDropSound();
        linkUpAudio.playZapSound();
        scheduler.advance(wait);
    }
    EXPECT_THAT(audio.takeStarted(), ElementsAre("piece-drop", "zap", "piece-drop", "zap"));
}

TEST_F(GameAudio, StopsOnlyTheChannelOfTheCountdown) {
    linkUpAudio.init();
    linkUpAudio.playGameOverSound();
    linkUpAudio.playCountdownSound();
    // The countdown has to be on channel 5 here, or the checks below would look at the wrong one.
    ASSERT_EQ(audio.playing(5), "countdown-timer-tick");
    linkUpAudio.stopCountdownSound();
    EXPECT_EQ(audio.playing(4), "game-over");
    EXPECT_FALSE(audio.playing(5));

    // The level clock asks again every second, long after the channel has passed to other sounds.
    linkUpAudio.playLevelStartSound();
    // The stop must remember that its sound has already ended, or it would cut off whatever uses
    // channel 5 now.
    linkUpAudio.stopCountdownSound();
    EXPECT_EQ(audio.playing(5), "level-start");
}

TEST_F(GameAudio, MusicFadesInAndOut) {
    playTrack("menu");
    scheduler.advance(1500);
    // Half of the fade-in has passed, so the loudness is half of the full 0.8.
    EXPECT_DOUBLE_EQ(audio.loudness(MUSIC_CHANNEL), 0.4);
    // Long enough for the track to end many times over if it did not loop.
    scheduler.advance(1'000'000);
    linkUpAudio.stopMusic(MusicStop::fade);
    scheduler.advance(1500);
    // The fade-out takes 2000 ms; after 1500 a quarter of 0.8 is left.
    EXPECT_DOUBLE_EQ(audio.loudness(MUSIC_CHANNEL), 0.2);
    scheduler.advance(500);
    EXPECT_FALSE(audio.playing(MUSIC_CHANNEL));
}

TEST_F(GameAudio, TheEndOfAFadeNeverReachesALaterTrack) {
    for (const bool isStoppedBetween : {false, true}) {
        playTrack("menu");
        linkUpAudio.stopMusic(MusicStop::fade);
        // A quarter of the fade-out has passed. Its end would fall 1500 ms into the next track,
        // inside the 3000 advanced below.
        scheduler.advance(500);
        if (isStoppedBetween) {
            // Stopping at once has to end the running fade too, not just the sound.
            linkUpAudio.stopMusic(MusicStop::immediate);
            EXPECT_FALSE(audio.playing(MUSIC_CHANNEL));
        }
        playTrack("menu");
        scheduler.advance(3000);
        EXPECT_DOUBLE_EQ(audio.loudness(MUSIC_CHANNEL), 0.8);
    }
}

TEST_F(GameAudio, AChangedVolumeIsSavedAndAppliedAtOnce) {
    linkUpAudio.init();
    playTrack("track1");
    // Zero silences the track but must not stop it, so that it can be heard again when the volume
    // is raised.
    gameConfig.setMusicVolume(0);
    gameConfig.setSfxVolume(0.25);
    linkUpAudio.onSoundOptionChanged();
    EXPECT_EQ(audio.playing(MUSIC_CHANNEL), "track1");
    // Channel 1 follows the music volume; 2 and 32 follow that of the effects.
    EXPECT_THAT((std::vector{audio.volume(1), audio.volume(2), audio.volume(32)}),
                ElementsAre(0, 0.25, 0.25));
    // Read back through the game data, so the value was stored and not merely applied.
    EXPECT_EQ(gameData.loadConfig().value().sfxVolume(), 0.25);
}

} // namespace
} // namespace quorble
