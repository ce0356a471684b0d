#pragma once

// One row of the table Task. Every column but id holds text, exactly as stored.

#include <cstdint>
#include <string>

namespace tockly {

struct TaskRecord {
    std::int64_t id{0};
    std::string kind;        // tasktype: a stored name of kTaskKinds
    std::string title;       // taskname
    std::string memo;        // taskmemo: memo, or the program path of a program task
    std::string date;        // taskdate: date text
    std::string dueText;     // tasktime: due text shown in lists and popups
    std::string calendar;    // tasktimetype: "阳历" or "农历"
    std::string repeat;      // xhtype: repetition code "1".."6"
    std::string time;        // tasktemptime: time text
    std::string runMode;     // Exetype: run mode "1".."3" of a program task
    std::string status{"0"}; // stype: "0" active, "1" expired
    friend bool operator==(const TaskRecord &, const TaskRecord &) = default;
};

}  // namespace tockly
