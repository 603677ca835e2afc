#pragma once

#include "app/device-config.h"
#include "app/game-save.h"
#include "app/saved-tables.h"
#include "common/platform-names.h"
#include "platform/audio.h"
#include "resources/sound-ids.h"
#include "vek/timer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorble {

constexpr int MUSIC_CHANNEL = 1;
constexpr int PIECE_DROP_CHANNEL = 2;
constexpr int ZAP_CHANNEL = 3;

struct MusicParams {
    // The base name of the track's file.
    std::string soundFile;
    // Repeats after the first play; -1 repeats until stopped.
    int loop = 0;
    Millis fadeIn = 0;
};

enum class MusicStop { fade, immediate };

// Plays every sound and the music, at the player's two volumes. A sound whose file is missing, or that is
// asked for before `init`, is not heard.
class LinkUpAudio {
public:
    LinkUpAudio(platform::Audio& audio, VekTimer& vektimer, const DeviceConfig& device, GameData& gameData,
                GameConfig& gameConfig);

    // Sets the channels up and loads every sound.
    void init();
    // Saves the volumes and applies them, also to what is playing.
    void onSoundOptionChanged();

    void playMatch3BlowingSound() { playSound(SFX_BLOWING_PIECE); }
    void playBoardBlastSound() { playSound(SFX_BOARD_BLAST); }
    void playMatch3BombExplodeSound() { playSound(SFX_BOMB_EXPLODE); }
    void playMatch3CrossDestroySound() { playSound(SFX_CROSS_DESTROY); }
    void playMatch3FreezingSound() { playSound(SFX_FREEZE_TIMER); }
    void playMatch3FreezingDestroySound() { playSound(SFX_FREEZING_DESTROY); }
    void playGameOverSound() { playSound(SFX_GAMEOVER); }
    void playButtonSound() { playSound(SFX_HIT_BUTTON); }
    void playIceBrokenSound() { playSound(SFX_ICE_BROKEN); }
    void playLevelStartSound() { playSound(SFX_LEVEL_START); }
    void playLockedPieceSound() { playSound(SFX_LOCKED_PIECE); }
    void playTobrikIntroSound() { playSound(SFX_TOBRIK_INTRO); }
    void playMatch3MultiDestroySound() { playSound(SFX_MULTI_DESTROY); }
    void playPieceDestroySound() { playSound(SFX_PIECE_DESTROY); }
    void playShootBoltSound() { playSound(SFX_SHOOT_BOLT); }
    void playSelectPieceSound() { playSound(SFX_SELECT_PIECE); }
    void playSlideSound() { playSound(SFX_SLIDE); }
    void playSpecialPieceAppearSound() { playSound(SFX_SPECIAL_PIECE_APPEAR); }
    void playThunderStrikeSound() { playSound(SFX_THUNDER_STRIKE); }
    void playTimerRewindSound() { playSound(SFX_TIMER_REWIND); }
    void playMatch3SpinningSound() { playSound(SFX_SPIN_PIECES); }
    void playStoneDestroySound() { playSound(SFX_STONE_DESTROY); }
    void playMatch3WrongMoveSound() { playSound(SFX_WRONG_MOVE); }

    // These two never sound twice at once.
    void playPieceDropSound() { playUnlessBusy(SFX_PIECE_DROP, PIECE_DROP_CHANNEL); }
    void playZapSound() { playUnlessBusy(SFX_ZAP, ZAP_CHANNEL); }

    void playCountdownSound();
    void stopCountdownSound();

    // Takes the place of any other track at once, even of one that is fading out.
    void playMusic(const MusicParams& params);
    void stopMusic(MusicStop how);
    void pauseMusic();
    void resumeMusic();

private:
    std::optional<int> playSound(std::string_view id, std::optional<int> channel = {});
    void playUnlessBusy(std::string_view id, int channel);
    void applyVolumes();
    void releaseMusic();

    platform::Audio& audio_;
    VekTimer& vektimer_;
    GameData& gameData_;
    const GameConfig& gameConfig_;
    std::string_view audioFormat_;
    std::string_view musicFormat_;
    std::map<std::string_view, platform::SoundPtr> sfx_;
    std::optional<int> countDownChannel_;
    platform::SoundPtr currentMusic_;
    // Ends with the current track, so that the end of a fade never reaches a later one.
    Lifetime musicLifetime_;
};

} // namespace quorble
