/*
 * Holds flags, numbers, texts, fonts and colours as compile-time constants, with no functions and
 * no changing state. They sit in a nested namespace, so code in quorble does not find them by
 * their bare names, and a similar name outside is a different constant. The geometry header is
 * needed for the type Color.
 */
#pragma once

#include "platform/geometry.h"

#include <string_view>

// Names that the game reserves for features it does not have or cannot switch. Nothing reads them, so
// changing one changes nothing.
namespace quorble::reserved {

// The string views here point at literals, which last as long as the program.
constexpr std::string_view ENGINE_MATCH_3 = "match3";
constexpr std::string_view ENGINE_MATCH_4 = "match4";
// Takes its text from the constant above, so it follows a change there.
constexpr std::string_view engine = ENGINE_MATCH_3;

constexpr bool MATCH_3_NEW_PIECES_DROP = false;
constexpr bool MODULE_MATCH_3_COLLECT = false;
constexpr bool MODULE_MATCH_3_ROTATE = false;
// No switch for the bomb: smallSpecials adds BOMB_PIECE_VALUE whatever this says.
constexpr bool MODULE_MATCH_3_BOMB_PIECE = true;
// Likewise, LARGE_SPECIALS lists CROSS_DESTROY_PIECE_VALUE without asking this flag.
constexpr bool MODULE_MATCH_3_CROSS_DESTROY_PIECE = true;
constexpr bool MODULE_TEST_BLEND_COLOR = false;
constexpr bool MODULE_TEST_CROSS_DESTROY_PIECE = false;
constexpr bool MODULE_TEST_BOMB_PIECE = false;
constexpr bool MODULE_TEST_SEEKER_PIECE = false;

// The five levels rise from 4 to 51, and each is written out by itself, so moving one does not
// shift the others.
constexpr int PIECE_LAYER_LEVEL = 4;
constexpr int PIECE_EFFECT_LAYER_LEVEL = 8;
constexpr int MESSAGE_TEXT_LAYER_LEVEL = 30;
constexpr int MENU_BUTTON_LAYER_LEVEL = 50;
constexpr int HELP_BUTTON_LAYER_LEVEL = 51;

constexpr bool FACEBOOK_CONFIGURED = false;
constexpr bool GAME_CENTER_CONFIGURED = false;
constexpr bool ADS_CONFIGURED = false;
constexpr bool PLAYHAVEN_CONFIGURED = false;
constexpr bool APPIRATER_CONFIGURED = false;
constexpr int APPIRATER_PROMPT_FIRST_LEVEL = 0;
constexpr int APPIRATER_PROMPT_LEVEL_GAPS = 0;

constexpr bool BOUNCE_MENU_CONFIGURED = true;
// A plain int, as is the interval below, so the type carries no unit.
constexpr int BOUNCE_MENU_START_TIME = 1000;
constexpr int BOUNCE_MENU_INTERVAL = 150;
constexpr bool GAME_HINT_BUTTON_CONFIGURED = false;
constexpr bool GAME_HELP_BUTTON_CONFIGURED = false;
constexpr bool GAME_MAIN_MENU_BUTTON_CONFIGURED = true;
constexpr bool GAME_SPINNER_BUTTON_CONFIGURED = false;
constexpr bool SHINE_EFFECT_CONFIGURED = false;

constexpr bool GAME_BACKGROUND_CONFIGURED = true;
constexpr bool GAME_BACKGROUND_MANAGER_CONFIGURED = true;
constexpr bool GAME_BACKGROUND_MANAGER_CROSS_FADE_CONFIGURED = true;
constexpr int GAME_BACKGROUND_MANAGER_CROSS_FADE_TIME = 3000;
// Written by hand; it is not derived from a list of backgrounds.
constexpr int GAME_BACKGROUND_MANAGER_NUM_BACKGROUNDS = 7;
constexpr bool GAME_BACKGROUND_MANAGER_RANDOM_START = true;
constexpr bool MUSIC_MANAGER_SWAP_MUSIC_EVERY_OTHER_LEVEL_CONFIGURED = true;

constexpr bool GAME_LEVEL_TEXT_CONFIGURED = true;
constexpr bool GAME_MODE_TEXT_CONFIFURED = false;
constexpr bool GAME_MODE_LABEL_CONFIFURED = true;
constexpr bool MATCH_COUNT_MESSAGE_CONFIGURED = true;
constexpr std::string_view MATCH_COUNT_MESSAGE = "Matched";
// A colour as text, four numbers parted by spaces, unlike the platform::Color constants further
// down. GET_READY_MESSAGE_COLOR repeats the same text as a separate copy.
constexpr std::string_view MATCH_COUNT_MESSAGE_COLOR = "1 0 0 1";
constexpr std::string_view GET_READY_MESSAGE = "Get Ready!";
constexpr std::string_view GET_READY_MESSAGE_COLOR = "1 0 0 1";
constexpr bool LEVEL_UP_MESSAGE_CONFIGURED = true;
constexpr std::string_view SOUND_OPTION_TEXT = "Sounds";
constexpr std::string_view MUSIC_OPTION_TEXT = "Music";

// The progress meter and the countdown meter have the same five settings, with equal values except
// for HORIZONTAL, which is true here and false there.
constexpr bool PROGRESS_METER_CONFIGURED = true;
constexpr bool PROGRESS_METER_HORIZONTAL = true;
constexpr bool PROGRESS_METER_STYLE_COVER = true;
constexpr bool PROGRESS_METER_SHOW_VALUE_ON_SLIDER = true;
constexpr platform::Color PROGRESS_METER_VALUE_TEXT_COLOR{0, 0, 0, 1};
constexpr bool COUNTDOWN_TIMER_METER_CONFIGURED = true;
constexpr bool COUNTDOWN_TIMER_METER_HORIZONTAL = false;
constexpr bool COUNTDOWN_TIMER_METER_STYLE_COVER = true;
constexpr bool COUNTDOWN_TIMER_METER_SHOW_VALUE_ON_SLIDER = true;
constexpr platform::Color COUNTDOWN_TIMER_METER_VALUE_TEXT_COLOR{0, 0, 0, 1};

constexpr bool LEVEL_TIMER_CONFIGURED = true;
constexpr int LEVEL_TIMER_START_LEVEL = 1;
constexpr bool KEEP_LEVEL_WHEN_RETRY = true;
constexpr bool THINKING_TIMER_CONFIGURED = false;
constexpr std::string_view THINKING_TIMER_ID = "thinkingTimer";
constexpr int THINKING_TIMER_START_LEVEL = 1;
constexpr bool PLAYER_THINKING_COUNTDOWN_SOUND_CONFIGURED = true;
constexpr int PLAYER_THINKING_COUNTDOWN_SOUND_TRIGGER = 20;
constexpr bool SPECIAL_PIECE_APPEAR_MULTI_SOUND_CONFIGURED = false;
constexpr int SPECIAL_PIECE_APPEAR_MULTI_SOUND_COUNT = 3;
constexpr int SPECIAL_PIECE_APPEAR_MULTI_SOUND_COUNTER = 1;

// Six constants repeat this font name separately, so a change to one leaves the other five as they
// are.
constexpr std::string_view SCORE_TEXT_FONT = "Impact.ttf";
constexpr std::string_view LEVEL_TEXT_FONT = "Impact.ttf";
constexpr std::string_view GAME_BOARD_MESSAGE_TEXT_FONT = "Impact.ttf";
constexpr std::string_view GC_RANK_TEXT_FONT = "Impact.ttf";
constexpr std::string_view COMBO_FONT = "Impact.ttf";
constexpr std::string_view METER_VALUE_TEXT_FONT = "Impact.ttf";
// Unlike the names above, this one has no file ending.
constexpr std::string_view LARGE_MESSAGE_FONT = "Impact-Large";
constexpr double LARGE_MESSAGE_TEXT_FONT_SIZE = 40;
constexpr double DIALOG_FONT_SIZE = 14;
constexpr double COLLECTIBLE_TEXT_FONT_SIZE = 12;
constexpr platform::Color LARGE_MESSAGE_TEXT_COLOR{1, 1, 1, 1};
constexpr platform::Color DIALOG_TEXT_COLOR_BOLD{0, 0.3, 0, 1};
constexpr platform::Color TEXT_LIVES_COLOR{1, 0.7, 0.6, 1};

} // namespace quorble::reserved
