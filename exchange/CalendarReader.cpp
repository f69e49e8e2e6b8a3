#include "exchange/CalendarReader.h"

#include "data/Text.h"
#include "exchange/Transliteration.h"
#include "exchange/YearlyDay.h"

#include <libical/ical.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {
namespace {

// Components nested deeper than this (an event in an event in ...) are no calendar's.
constexpr int deepestNesting = 8;

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct ZoneFree {
    void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
using Zone = std::unique_ptr<icaltimezone, ZoneFree>;

std::string w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

// One component inside the calendar: the lines from its BEGIN to its END.
struct Part {
    std::string kind;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool tooDeep = false;
    // It lost its END: the next component or the calendar's END came first.
    bool unended = false;
};

// The kinds that stand in a calendar and never inside one another.
bool standsInCalendar(const std::string& kind) {
    return kind == "VEVENT" || kind == "VTODO" || kind == "VJOURNAL" || kind == "VFREEBUSY" ||
           kind == "VTIMEZONE" || kind == "VCALENDAR";
}

// The components of every calendar in the file, in order; where the file was cut off in one,
// what kind that was.
struct Layout {
    std::vector<Part> parts;
    bool cutOff = false;
    std::string cutOffKind;
};

Layout layoutOf(const ContentLines& lines) {
    Layout layout;
    bool inCalendar = false;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::size_t next = lines.endOfContentLine(i);
        const std::string begin = beginOf(lines[i]);
        if (!inCalendar) {
            inCalendar = begin == "VCALENDAR";
            i = next;
            continue;
        }
        if (endOf(lines[i]) == "VCALENDAR") {
            inCalendar = false;
            i = next;
            continue;
        }
        if (begin.empty()) {
            i = next; // a property of the calendar itself
            continue;
        }
        Part part{begin, i, 0, false, false};
        std::vector<std::string> open{begin};
        std::size_t j = next;
        while (j < lines.size() && !open.empty()) {
            const std::size_t after = lines.endOfContentLine(j);
            const std::string inner = beginOf(lines[j]);
            const std::string ended = inner.empty() ? endOf(lines[j]) : std::string();
            // A component lost its END, and the lines after it are the next one's.
            if (standsInCalendar(inner) || ended == "VCALENDAR") {
                part.unended = true;
                break;
            }
            if (!inner.empty()) {
                open.push_back(inner);
                part.tooDeep = part.tooDeep || open.size() > deepestNesting;
            } else if (!ended.empty()) {
                // An END closes what it names and what was left open inside it.
                for (std::size_t k = open.size(); k-- > 0;) {
                    if (open[k] == ended) {
                        open.resize(k);
                        break;
                    }
                }
            }
            j = after;
        }
        if (!open.empty() && !part.unended) {
            layout.cutOff = true;
            layout.cutOffKind = begin;
            break;
        }
        part.end = j;
        layout.parts.push_back(part);
        i = j;
    }
    return layout;
}

// libical reads a long line in time that grows with its square, and an event needs only a few
// of its properties: the longest line it is given, and the largest time zone.
constexpr std::size_t longestLine = 16 * 1024;
constexpr std::size_t largestZone = 1024 * 1024;

// What the import reads of an event; the rest (descriptions, attachments, alarms) is left out
// before libical parses it.
bool isRead(const std::string& property) {
    return property == "DTSTART" || property == "RRULE" || property == "SUMMARY" ||
           property == "STATUS" || property == "RECURRENCE-ID" || property == "UID";
}

// Appends a content line's physical lines, cut so that it stays within longestLine: at a whole
// UTF-8 letter, and never after half of an escape.
void appendCut(std::string& out, const ContentLines& lines, std::size_t begin, std::size_t end) {
    std::size_t room = longestLine;
    for (std::size_t i = begin; i < end && room > 0; ++i) {
        std::string_view line = lines[i];
        if (line.size() > room) {
            std::size_t cut = room;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            line = line.substr(0, cut);
            while (line.ends_with('\\')) {
                line.remove_suffix(1);
            }
        }
        out += line;
        out += '\n';
        room -= std::min(room, line.size());
    }
}

// libical drops the blanks at the end of every line, and so of a summary that ends in one: the
// summary's line ends in this private-use letter, which comes off again once it is read.
constexpr std::string_view endOfSummary = "\xEE\x80\x80";

std::string summaryOf(const char* read) {
    std::string_view summary = read ? read : "";
    if (summary.ends_with(endOfSummary)) {
        summary.remove_suffix(endOfSummary.size());
    }
    return std::string(summary);
}

// The event's own properties that the import reads, without its inner components.
std::string eventText(const ContentLines& lines, const Part& part) {
    std::string text = "BEGIN:VEVENT\n";
    int nested = 0;
    for (std::size_t i = lines.endOfContentLine(part.begin); i < part.end;) {
        const std::size_t next = lines.endOfContentLine(i);
        if (!beginOf(lines[i]).empty()) {
            ++nested;
        } else if (!endOf(lines[i]).empty()) {
            nested = std::max(0, nested - 1);
        } else if (const std::string name = propertyName(lines[i]); nested == 0 && isRead(name)) {
            appendCut(text, lines, i, next);
            if (name == "SUMMARY") {
                text.insert(text.size() - 1, endOfSummary);
            }
        }
        i = next;
    }
    return text + "END:VEVENT\n";
}

// The time zone's lines, each END where its BEGIN is (libical complains on the terminal of one
// without), with the components an END closes at once closed first, as the layout reads them;
// BEGIN and END written as the layout read them.
std::string zoneText(const ContentLines& lines, const Part& part) {
    std::string text;
    std::vector<std::string> open;
    for (std::size_t i = part.begin; i < part.end && text.size() <= largestZone;) {
        const std::size_t next = lines.endOfContentLine(i);
        if (const std::string begin = beginOf(lines[i]); !begin.empty()) {
            open.push_back(begin);
            text += "BEGIN:" + begin + "\n";
        } else if (const std::string end = endOf(lines[i]); !end.empty()) {
            if (std::find(open.begin(), open.end(), end) != open.end()) {
                for (std::string closed; closed != end; open.pop_back()) {
                    closed = open.back();
                    text += "END:" + closed + "\n";
                }
            }
        } else if (const std::string name = propertyName(lines[i]);
                   name != "BEGIN" && name != "END") {
            appendCut(text, lines, i, next); // not a BEGIN or an END without a name
        }
        i = next;
    }
    return text;
}

Component parsed(const std::string& text, icalcomponent_kind kind) {
    Component component(icalparser_parse_string(text.c_str()));
    if (component && icalcomponent_isa(component.get()) != kind) {
        // Lines libical could not place come back wrapped with the component.
        icalcomponent* inner = icalcomponent_get_first_component(component.get(), kind);
        if (!inner) {
            return nullptr;
        }
        icalcomponent_remove_component(component.get(), inner);
        component.reset(inner);
    }
    return component;
}

std::string quoted(const std::string& windows1250) {
    return w("„") + windows1250 + w("“");
}

std::string frequencyReason(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE:
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE:
        return w("opakuje sa viackrát za deň, pripomienka raz do roka");
    case ICAL_DAILY_RECURRENCE:
        return w("opakuje sa každý deň, pripomienka raz do roka");
    case ICAL_WEEKLY_RECURRENCE:
        return w("opakuje sa každý týždeň, pripomienka raz do roka");
    case ICAL_MONTHLY_RECURRENCE:
        return w("opakuje sa každý mesiac, pripomienka raz do roka");
    default:
        return w("pravidlo opakovania sa nedá prečítať");
    }
}

// libical puts a property whose value it cannot read aside as an error that names it.
bool unreadable(icalcomponent* event, std::string_view property) {
    const std::string named = " in " + std::string(property) + " property";
    for (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
         error; error = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(error);
        if (text && std::string_view(text).find(named) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool isSet(const short* values) {
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

bool holdsOne(const short* values) {
    return isSet(values) && values[1] == ICAL_RECURRENCE_ARRAY_MAX;
}

class CalendarImport {
public:
    CalendarImport(const ContentLines& lines, ReadEntries& out) : lines_(lines), out_(out) {}

    void run() {
        const Layout layout = layoutOf(lines_);
        std::size_t others = 0;
        for (const Part& part : layout.parts) {
            if (part.kind == "VTIMEZONE" && !part.tooDeep && !part.unended) {
                addZone(part);
            }
        }
        for (const Part& part : layout.parts) {
            if (part.kind == "VEVENT") {
                event(part);
            } else if (part.kind != "VTIMEZONE") {
                ++others;
            }
        }
        if (layout.cutOff && layout.cutOffKind == "VEVENT") {
            ++number_;
            refuse({}, w("udalosť na konci súboru je neúplná, súbor je odrezaný"));
        }
        if (others > 0) {
            out_.notes.push_back(w("Úlohy, poznámky a iné záznamy, ktoré nie sú udalosti: ") +
                                 std::to_string(others));
        }
    }

private:
    void addZone(const Part& part) {
        const std::string text = zoneText(lines_, part);
        if (text.size() > largestZone) {
            return;
        }
        Component component = parsed(text, ICAL_VTIMEZONE_COMPONENT);
        if (!component || !onlyYearlyChanges(component.get())) {
            return;
        }
        Zone zone(icaltimezone_new());
        if (zone && icaltimezone_set_component(zone.get(), component.get())) {
            component.release(); // the zone owns it now
            if (const char* id = icaltimezone_get_tzid(zone.get())) {
                zones_[id] = std::move(zone);
            }
        }
    }

    // Zones change their offset a few times a year, and every real zone writes its changes as
    // yearly rules. A zone written with a finer rule is not taken (the zone of that name that
    // the system knows stands in): the library would step through its changes one by one, and
    // an hourly rule since 1970 keeps an import busy for minutes.
    static bool onlyYearlyChanges(icalcomponent* zone) {
        for (icalcomponent* change = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT);
             change; change = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
            for (icalproperty* rule = icalcomponent_get_first_property(change, ICAL_RRULE_PROPERTY);
                 rule; rule = icalcomponent_get_next_property(change, ICAL_RRULE_PROPERTY)) {
                if (icalproperty_get_rrule(rule).freq != ICAL_YEARLY_RECURRENCE) {
                    return false;
                }
            }
        }
        return true;
    }

    const icaltimezone* zoneNamed(const char* id) {
        if (const auto found = zones_.find(id); found != zones_.end()) {
            return found->second.get();
        }
        if (const icaltimezone* builtin = icaltimezone_get_builtin_timezone_from_tzid(id)) {
            return builtin;
        }
        return icaltimezone_get_builtin_timezone(id);
    }

    void refuse(const std::string& summary, std::string reason) {
        std::string entry = w("udalosť č. ") + std::to_string(number_);
        if (!summary.empty()) {
            entry += ' ' + quoted(summary);
        }
        out_.refused.push_back({std::move(entry), std::move(reason)});
    }

    // The day the event starts on, as written and in the local time zone: they differ for a
    // time of day in a known zone that is another day here.
    struct StartDay {
        DayAndMonth written;
        DayAndMonth local;
    };
    std::optional<StartDay> startDay(icalproperty* start, std::string& reason) {
        icaltimetype time = icalproperty_get_dtstart(start);
        if (icaltime_is_null_time(time) || time.month < 1 || time.month > 12 || time.day < 1 ||
            time.day > icaltime_days_in_month(time.month, time.year)) {
            reason = w("dátum začiatku udalosti nie je platný");
            return std::nullopt;
        }
        const DayAndMonth written{time.day, time.month};
        if (time.is_date) {
            return StartDay{written, written};
        }
        const icaltimezone* zone =
            icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : nullptr;
        if (icalparameter* id = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER);
            !zone && id && icalparameter_get_tzid(id)) {
            zone = zoneNamed(icalparameter_get_tzid(id));
        }
        if (!zone) {
            return StartDay{written, written}; // floating: the same day everywhere
        }
        const std::time_t at = icaltime_as_timet_with_zone(time, zone);
        std::tm local{};
        if (!localtime_r(&at, &local)) {
            reason = w("dátum začiatku udalosti nie je platný");
            return std::nullopt;
        }
        return StartDay{written, {local.tm_mday, local.tm_mon + 1}};
    }

    // The day and month every year of a yearly rule, from the start's day unless the rule names
    // one; nothing, with the reason, when the day moves from year to year.
    std::optional<DayAndMonth> yearlyDay(const icalrecurrencetype& rule, const StartDay& start,
                                         std::string& reason) {
        if (rule.rscale && std::string_view(rule.rscale) != "GREGORIAN" &&
            std::string_view(rule.rscale) != "gregorian") {
            reason = w("opakuje sa podľa iného kalendára ako gregoriánskeho");
            return std::nullopt;
        }
        if (isSet(rule.by_day) || isSet(rule.by_week_no) || isSet(rule.by_set_pos)) {
            reason = w("deň udalosti sa mení z roka na rok");
            return std::nullopt;
        }
        const bool byMonth = isSet(rule.by_month);
        const bool byMonthDay = isSet(rule.by_month_day);
        if (isSet(rule.by_year_day)) {
            std::optional<DayAndMonth> day;
            if (holdsOne(rule.by_year_day) && !byMonth && !byMonthDay) {
                day = reminderDayOfYear(rule.by_year_day[0]);
            }
            if (!day) {
                reason = w("deň v roku, ktorý pravidlo opakovania určuje, nemá stály dátum");
            }
            return day;
        }
        if ((byMonth && !holdsOne(rule.by_month)) || (byMonthDay && !holdsOne(rule.by_month_day))) {
            reason = w("opakuje sa viackrát do roka");
            return std::nullopt;
        }
        DayAndMonth day = start.written;
        if (byMonth) {
            day.month = icalrecurrencetype_month_month(rule.by_month[0]);
        }
        if (byMonthDay) {
            day.day = rule.by_month_day[0];
        }
        if (day.day < 0) {
            reason = w("deň, ktorý pravidlo opakovania určuje, sa počíta od konca mesiaca");
            return std::nullopt;
        }
        // A rule that names the start's own day falls where the start does.
        if (day.day == start.written.day && day.month == start.written.month) {
            return start.local;
        }
        if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > longestMonth(day.month)) {
            reason = w("deň, ktorý pravidlo opakovania určuje, nie je v žiadnom roku");
            return std::nullopt;
        }
        return day;
    }

    void event(const Part& part) {
        ++number_;
        if (part.unended) {
            refuse({}, w("udalosť nemá koniec (END:VEVENT)"));
            return;
        }
        if (part.tooDeep) {
            refuse({}, w("udalosť má príliš veľa vnorených častí"));
            return;
        }
        const Component event = parsed(eventText(lines_, part), ICAL_VEVENT_COMPONENT);
        if (!event) {
            refuse({}, w("udalosť sa nedá prečítať"));
            return;
        }
        // A changed occurrence of a series belongs to the series, which brings its own line.
        if (icalcomponent_get_first_property(event.get(), ICAL_RECURRENCEID_PROPERTY)) {
            --number_;
            return;
        }
        icalproperty* summaryProperty =
            icalcomponent_get_first_property(event.get(), ICAL_SUMMARY_PROPERTY);
        const std::string text = reminderTextOf(
            summaryOf(summaryProperty ? icalproperty_get_summary(summaryProperty) : nullptr));
        if (icalcomponent_get_status(event.get()) == ICAL_STATUS_CANCELLED) {
            refuse(text, w("udalosť je zrušená"));
            return;
        }
        icalproperty* start = icalcomponent_get_first_property(event.get(), ICAL_DTSTART_PROPERTY);
        if (!start) {
            refuse(text, unreadable(event.get(), "DTSTART")
                             ? w("dátum začiatku udalosti sa nedá prečítať")
                             : w("udalosť nemá dátum začiatku (DTSTART)"));
            return;
        }
        std::string reason;
        const std::optional<StartDay> starts = startDay(start, reason);
        std::optional<DayAndMonth> day;
        if (starts) {
            day = starts->local;
            if (icalproperty* rule =
                    icalcomponent_get_first_property(event.get(), ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
                if (recurrence.freq != ICAL_YEARLY_RECURRENCE) {
                    reason = frequencyReason(recurrence.freq);
                    day.reset();
                } else {
                    day = yearlyDay(recurrence, *starts, reason);
                }
            } else if (unreadable(event.get(), "RRULE")) {
                // It recurs, but how is not known: not as a single event either.
                reason = frequencyReason(ICAL_NO_RECURRENCE);
                day.reset();
            }
        }
        if (!day) {
            refuse(text, reason);
            return;
        }
        if (text.find_first_not_of(' ') == std::string::npos) {
            refuse({}, w("udalosť nemá názov (SUMMARY)"));
            return;
        }
        out_.entries.push_back({day->day, day->month, text});
    }

    const ContentLines& lines_;
    ReadEntries& out_;
    std::map<std::string, Zone> zones_;
    std::size_t number_ = 0;
};

} // namespace

ReadEntries readCalendar(const ContentLines& lines) {
    ReadEntries out;
    out.kind = w("kalendár (iCalendar)");
    CalendarImport(lines, out).run();
    return out;
}

} // namespace exchange
