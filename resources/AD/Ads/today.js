// Today's date, its lunar date and a tip of the day for the local pages the
// web panels show when the maker's site cannot be reached.
"use strict";

const WEEKDAYS = "日一二三四五六";

// Today's lunar year ("丙午") and month and day ("冬月初五"), which the
// program puts in the page's address from its own calendar; empty texts
// without them.
function lunarParts() {
    const query = new URLSearchParams(location.search);
    return {year: query.get("lunarYear") || "", monthDay: query.get("lunarDate") || ""};
}

function weekdayText(date) {
    return "星期" + WEEKDAYS[date.getDay()];
}

function dateText(date) {
    return date.getFullYear() + "年" + (date.getMonth() + 1) + "月" + date.getDate() + "日 " + weekdayText(date);
}

const TIPS = [
    "在“闹钟任务”里勾选“农历”，每年的农历生日都会按时提醒。",
    "提醒弹出时选好延时再点“延时”，到时会再提醒一次。",
    "“定时关机”到点前会先倒数提醒，点“取消”就不关机。",
    "双击任务列表可以直接修改这一项任务。",
    "“执行程序”可以在指定时间打开程序、文档或网址。",
    "点“桌面悬浮”打开桌面便签，随手记下要做的事。",
    "“倒计时器”适合纪念日、考试和活动的倒计时。",
    "主菜单“系统设置”里可以打开整点报时。",
];

function tipOfToday(date) {
    const day = Math.floor((date - new Date(date.getFullYear(), 0, 1)) / 86400000);
    return TIPS[day % TIPS.length];
}

// Fills every element whose class names one of the texts.
function fillToday() {
    const now = new Date();
    const lunar = lunarParts();
    const texts = {
        date: dateText(now),
        month: now.getFullYear() + "年" + (now.getMonth() + 1) + "月",
        weekday: weekdayText(now),
        "month-day": (now.getMonth() + 1) + "月" + now.getDate() + "日",
        day: String(now.getDate()),
        lunar: lunar.monthDay ? "农历" + (lunar.year ? lunar.year + "年" : "") + lunar.monthDay : "",
        "lunar-short": lunar.monthDay ? "农历" + lunar.monthDay : "",
        tip: tipOfToday(now),
    };
    for (const [name, text] of Object.entries(texts))
        for (const element of document.getElementsByClassName(name))
            element.textContent = text;
}

document.addEventListener("DOMContentLoaded", fillToday);
