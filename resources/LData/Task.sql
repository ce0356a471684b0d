-- The task table of LData/QXData.mdb. Every column but id holds text; a new
-- row is active ('0') unless the insert names stype.
CREATE TABLE Task (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    tasktype TEXT,
    taskname TEXT,
    taskmemo TEXT,
    taskdate TEXT,
    tasktime TEXT,
    tasktimetype TEXT,
    xhtype TEXT,
    tasktemptime TEXT,
    Exetype TEXT,
    stype TEXT DEFAULT '0'
);
