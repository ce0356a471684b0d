#pragma once

// What sets the five task editors apart, one row per editor. Everything else
// (title, pickers, lunar box, repetition, save) is shared by TaskEditor;
// the repetition choices offered and the save rules come from the store.

#include <array>
#include <string_view>

#include "store/Task.h"

// The row below the repetition choice and what taskmemo holds.
enum class EditorField {
    Memo,         // "任务内容" memo plus the reminder sound row
    ProgramPath,  // "运行程序" path plus the run mode
    None,         // shutdown: neither, and a shorter window
};

struct EditorKind {
    tockly::TaskKind kind;
    std::string_view objectName;     // the window's name, "ClockForm"
    std::string_view designCaption;  // caption before the first opener sets one
    EditorField field;
    // Filter of the file dialog ("---" or "选择程序"), description then
    // patterns; empty for the editor without one.
    std::string_view fileFilter;
    bool soundSetsMemory;             // a chosen sound also becomes the reminder sound in memory
    bool previewThroughReminderPlayer;  // "试听" plays through reminderPlayer, else through the editor's own wave player
    bool reloadsActiveList;           // after a save: the active view of the list, else the list as it was
};

// What the reminder player plays; the dialog compares names without case.
inline constexpr std::string_view kSoundFilter = "声音文件 (*.wav *.mp3 *.ogg);;所有文件 (*)";
// Programs on this system rarely end in ".exe": the first choice lists the
// files the user may run (the dialog applies it), the second every file.
inline constexpr std::string_view kProgramFilter = "程序 (*);;所有文件 (*)";

// Indexed by TaskKind: schedule, alarm, program, shutdown, countdown.
inline constexpr std::array<EditorKind, 5> kEditorKinds{{
    {tockly::TaskKind::Schedule, "TodaysetForm", "今日日程设置", EditorField::Memo, kSoundFilter, false, false, false},
    {tockly::TaskKind::Alarm, "ClockForm", "闹钟设置", EditorField::Memo, kSoundFilter, true, true, false},
    {tockly::TaskKind::Program, "ExeForm", "执行程序设置", EditorField::ProgramPath, kProgramFilter, false, false, false},
    {tockly::TaskKind::Shutdown, "OffForm", "定时关机设置", EditorField::None, "", false, false, false},
    {tockly::TaskKind::Countdown, "TimeForm", "倒计时设置", EditorField::Memo, kSoundFilter, true, true, true},
}};
