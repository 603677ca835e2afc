/*
 * Gives each sound effect an id that serves both as its file's base name and as its key in the map
 * of `LinkUpAudio`. `soundPath` puts `SOUND_DIR` before the id and the device's extension after
 * it, so `SFX_GAMEOVER` becomes audio/game-over.ogg on Android and audio/game-over.wav elsewhere.
 * `LinkUpAudio::init` loads what `LOADED_SOUNDS` lists, and an id outside that list finds no
 * sound. The ids view string literals, which last for the whole run, so the map can hold them as
 * keys without copies.
 */
#pragma once

#include <array>
#include <string_view>

namespace quorble {

// The slash belongs here, as `soundPath` adds no separator.
constexpr std::string_view SOUND_DIR = "audio/";

// A sound's id is the base name of its file.
constexpr std::string_view SFX_BLOWING_PIECE = "blowing-piece";
constexpr std::string_view SFX_BOARD_BLAST = "board-blast";
constexpr std::string_view SFX_BOMB_EXPLODE = "bomb-explode";
// `LinkUpAudio` keeps the channel this one is given, so that `stopCountdownSound` can end it
// early.
constexpr std::string_view SFX_COUNTDOWN_TIMER_TICK = "countdown-timer-tick";
constexpr std::string_view SFX_CROSS_DESTROY = "cross-destroy";
constexpr std::string_view SFX_FREEZE_TIMER = "freeze-timer";
constexpr std::string_view SFX_FREEZING_DESTROY = "freezing-destroy";
constexpr std::string_view SFX_GAMEOVER = "game-over";
constexpr std::string_view SFX_GEM_COLLECTED = "gem-collected";
constexpr std::string_view SFX_HIT_BUTTON = "hit-button";
constexpr std::string_view SFX_ICE_BROKEN = "ice-broken";
constexpr std::string_view SFX_LEVEL_CLEAR = "level-clear";
constexpr std::string_view SFX_LEVEL_START = "level-start";
constexpr std::string_view SFX_LOCKED_PIECE = "locked-piece";
constexpr std::string_view SFX_TOBRIK_INTRO = "tobrik-intro";
constexpr std::string_view SFX_MULTI_DESTROY = "multi-destroy";
constexpr std::string_view SFX_PIECE_DESTROY = "piece-destroy";
// Goes to `PIECE_DROP_CHANNEL`, and a request made while that channel plays is dropped.
constexpr std::string_view SFX_PIECE_DROP = "piece-drop";
constexpr std::string_view SFX_PIECE_UNLOCK = "piece-unlock";
constexpr std::string_view SFX_SHOOT_BOLT = "shoot-bolt";
constexpr std::string_view SFX_SELECT_PIECE = "select-piece";
constexpr std::string_view SFX_SLIDE = "slide";
constexpr std::string_view SFX_SPECIAL_PIECE_APPEAR = "special-piece-appear";
constexpr std::string_view SFX_THUNDER_STRIKE = "thunder-strike";
constexpr std::string_view SFX_TIMER_REWIND = "timer-rewind";
constexpr std::string_view SFX_SPIN_PIECES = "spin-pieces";
constexpr std::string_view SFX_STONE_DESTROY = "stone-destroy";
constexpr std::string_view SFX_WRONG_MOVE = "wrong-move";
// Handled like the piece drop, but on `ZAP_CHANNEL`, so the two don't block each other.
constexpr std::string_view SFX_ZAP = "zap";

// All but the level-clear and piece-unlock sounds, which are never played.
inline constexpr std::array LOADED_SOUNDS{
    SFX_BLOWING_PIECE,        SFX_BOARD_BLAST,   SFX_BOMB_EXPLODE,
    SFX_COUNTDOWN_TIMER_TICK, SFX_CROSS_DESTROY, SFX_FREEZE_TIMER,
    SFX_FREEZING_DESTROY,     SFX_GAMEOVER,      SFX_GEM_COLLECTED,
    SFX_HIT_BUTTON,           SFX_ICE_BROKEN,    SFX_LEVEL_START,
    SFX_LOCKED_PIECE,         SFX_TOBRIK_INTRO,  SFX_MULTI_DESTROY,
    SFX_PIECE_DESTROY,        SFX_PIECE_DROP,    SFX_SHOOT_BOLT,
    SFX_SELECT_PIECE,         SFX_SLIDE,         SFX_SPECIAL_PIECE_APPEAR,
    SFX_THUNDER_STRIKE,       SFX_TIMER_REWIND,  SFX_SPIN_PIECES,
    SFX_STONE_DESTROY,        SFX_WRONG_MOVE,    SFX_ZAP};

} // namespace quorble
