#pragma once

// One row of the table Task. Every column but id holds text, exactly as stored.

#include <cstdint>
#include <string>

namespace tockly {

struct TaskRecord {
    std::int64_t id{0};
    std::string tasktype;      // a stored name of kTaskKinds
    std::string taskname;
    std::string taskmemo;      // memo, or the program path of a program task
    std::string taskdate;      // date text
    std::string tasktime;      // due text shown in lists and popups
    std::string tasktimetype;  // "阳历" or "农历"
    std::string xhtype;        // repetition code "1".."6"
    std::string tasktemptime;  // time text
    std::string Exetype;       // run mode "1".."3" of a program task
    std::string stype{"0"};    // "0" active, "1" expired
    friend bool operator==(const TaskRecord &, const TaskRecord &) = default;
};

}  // namespace tockly
