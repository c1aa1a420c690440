/*
 * Converts between Python date, time, datetime, timedelta and timezone objects and .NET DateTime,
 * DateTimeOffset and TimeSpan ticks. Inbound values have their calendar fields copied into a
 * DateTimeArgBuilder or TimeSpanArgBuilder. get_utc_offset decides whether the value is aware and,
 * if so, how far it lies from UTC. The builders produce the ticks or report an out-of-range value,
 * which becomes OverflowError. Outbound ticks are split back into fields, and the kind bits choose
 * between a naive datetime, one in UTC and one with a fixed-offset timezone. The datetime C
 * interface is fetched before the converters use its type checks or constructors.
 */
#include "convert/py_datetime_conv.h"

#include "convert/py_datetime_capi.h"
#include "convert/py_string_conv.h"
#include "runtime/py_interned_ids.h"
#include "runtime/py_dependency_import.h"
#include "runtime/py_ref.h"
#include "convert/timespan_arg_builder.h"
#include "runtime/py_errors.h"

namespace {

constexpr const char* k_datetime_module = "datetime";
constexpr const char* k_datetime_out_of_range = "value too large or too small for .Net DateTime";
constexpr const char* k_datetime_offset_out_of_range = "value too large or too small for .Net DateTimeOffSet";
constexpr const char* k_timespan_out_of_range = "value too large or too small for .Net TimeSpan";
constexpr const char* k_utc_offset_out_of_range = "value too large or too small utc offset";
constexpr const char* k_utc_offset_wrong_type = "instance utcoffset() return wrong value";

// Returns 0 so that converters can return its result directly as their failure code.
int raise_overflow(const char* text) {
    PyErr_SetString(PyExc_OverflowError, text);
    return 0;
}

// The calendar fields of a date (midnight) or of a datetime.
DateTimeArgBuilder fields_of_date(PyObject* date) {
    // The time fields keep the builder's defaults, so a date converts as midnight.
    DateTimeArgBuilder builder;
    builder.year = PyDateTime_GET_YEAR(date);
    builder.month = PyDateTime_GET_MONTH(date);
    builder.day = PyDateTime_GET_DAY(date);
    return builder;
}

DateTimeArgBuilder fields_of_datetime(PyObject* datetime) {
    DateTimeArgBuilder builder = fields_of_date(datetime);
    builder.hour = PyDateTime_DATE_GET_HOUR(datetime);
    builder.minute = PyDateTime_DATE_GET_MINUTE(datetime);
    builder.second = PyDateTime_DATE_GET_SECOND(datetime);
    builder.microsecond = PyDateTime_DATE_GET_MICROSECOND(datetime);
    return builder;
}

// The time of day on 0001-01-01.
DateTimeArgBuilder fields_of_time(PyObject* time) {
    DateTimeArgBuilder builder;
    builder.hour = PyDateTime_TIME_GET_HOUR(time);
    builder.minute = PyDateTime_TIME_GET_MINUTE(time);
    builder.second = PyDateTime_TIME_GET_SECOND(time);
    builder.microsecond = PyDateTime_TIME_GET_MICROSECOND(time);
    return builder;
}

TimeSpanArgBuilder fields_of_delta(PyObject* delta) {
    return TimeSpanArgBuilder(PyDateTime_DELTA_GET_DAYS(delta), PyDateTime_DELTA_GET_SECONDS(delta),
                              PyDateTime_DELTA_GET_MICROSECONDS(delta));
}

// A timedelta of TimeSpan ticks, normalised by the interpreter.
PyObject* new_timedelta(int64_t ticks) {
    // The write callbacks reach this without any earlier fetch, and Delta_FromDelta needs the
    // interface.
    if (!fn_fetch_datetime_capi()) {
        return nullptr;
    }
    const TimeSpanArgBuilder span(ticks);
    // The interpreter normalises the span, folding seconds and microseconds into their ranges and
    // carrying the sign in days.
    return PyDateTimeAPI->Delta_FromDelta(span.days, span.seconds, span.microseconds, 1, PyDateTimeAPI->DeltaType);
}

// datetime.timezone(timedelta of `offset_ticks`[, name]); `name` may be null.
PyObject* new_timezone(int64_t offset_ticks, PyObject* name) {
    const PyRef timezone_type(PyShImport_ImportType(k_datetime_module, PyWrpIdTypeName_TimeZone));
    if (!timezone_type) {
        return nullptr;
    }
    const PyRef offset(new_timedelta(offset_ticks));
    if (!offset) {
        return nullptr;
    }
    // A null name ends the argument list, so timezone(offset) is then called without a name.
    return PyObject_CallFunctionObjArgs(timezone_type.get(), offset.get(), name, nullptr);
}

// datetime.timezone.utc (new reference).
PyObject* utc_timezone() {
    const PyRef timezone_type(PyShImport_ImportType(k_datetime_module, PyWrpIdTypeName_TimeZone));
    if (!timezone_type) {
        return nullptr;
    }
    return PyObject_GetAttr(timezone_type.get(), PyWrpIdDateTime_Utc);
}

} // namespace

PyUtcOffset get_utc_offset(PyObject* datetime_or_time) {
    PyUtcOffset result;
    // Reading tzinfo first lets a naive value skip the utcoffset() call.
    PyObject* tzinfo = PyObject_GetAttr(datetime_or_time, PyWrpIdDateTime_Tzinfo);
    if (tzinfo == nullptr) {
        result.error = true;
        return result;
    }
    const bool naive = tzinfo == Py_None;
    Py_DECREF(tzinfo);
    if (naive) {
        return result;
    }

    const PyRef offset(PyObject_CallMethodNoArgs(datetime_or_time, PyWrpIdDateTime_UtcOffset));
    // A utcoffset() that returns a value while an error is pending still counts as a failure.
    if (!offset || PyErr_Occurred()) {
        result.error = true;
        return result;
    }
    if (offset.get() == Py_None) {
        return result;
    }
    if (!fn_fetch_datetime_capi()) {
        result.error = true;
        return result;
    }
    // A tzinfo whose utcoffset() returns anything other than None or a timedelta is rejected with
    // TypeError.
    if (!PyDelta_Check(offset.get())) {
        PyErr_SetString(PyExc_TypeError, k_utc_offset_wrong_type);
        result.error = true;
        return result;
    }
    TimeSpanArgBuilder span = fields_of_delta(offset.get());
    // A failed conversion to ticks becomes OverflowError with the utc offset message.
    if (!span.to_ticks(result.ticks)) {
        raise_overflow(k_utc_offset_out_of_range);
        result.error = true;
        return result;
    }
    result.has_offset = true;
    return result;
}

namespace {

// Reads the fields of a datetime or of a time (the time of day on 0001-01-01).
using FieldsOf = DateTimeArgBuilder (*)(PyObject*);
// Converts a builder of UTC kind, with the value's UTC offset, to UTC ticks: false out of range.
using ToUtcTicks = bool (*)(const DateTimeArgBuilder& builder, int64_t offset, int64_t& ticks);

// The ticks of a datetime or a time: with a UTC offset, UTC ticks through
// `to_utc`, else the ticks as they stand; 0 with the error set.
int to_clr_ticks(PyObject* value, FieldsOf fields_of, ToUtcTicks to_utc, int64_t* ticks) {
    const PyUtcOffset offset = get_utc_offset(value);
    if (offset.error) {
        return 0;
    }
    DateTimeArgBuilder builder = fields_of(value);
    bool in_range = false;
    if (offset.has_offset) {
        // The kind is set before the conversion so that the Utc kind bits end up in the ticks.
        builder.kind = DateTimeArgBuilder::kind_utc;
        // A datetime at 12:00 with offset +02:00 gives the ticks of 10:00 on the same day.
        in_range = to_utc(builder, offset.ticks, *ticks);
    } else {
        // A naive value keeps the Unspecified kind and its fields as they stand.
        in_range = builder.to_ticks(*ticks);
    }
    return in_range ? 1 : raise_overflow(k_datetime_out_of_range);
}

// The ticks of a datetime or a time into out[0] and, when it has a UTC offset,
// the offset into out[1]: 1 without an offset, 2 with one, 0 with the error set
// (`offset_range_message` for a value with an offset out of range).
int read_ticks_and_offset(PyObject* value, FieldsOf fields_of, const char* offset_range_message, int64_t* out) {
    const PyUtcOffset offset = get_utc_offset(value);
    if (offset.error) {
        return 0;
    }
    // The clock fields are converted as they stand, not moved to UTC; the offset travels
    // separately in out[1].
    if (!fields_of(value).to_ticks(out[0])) {
        // With an offset the caller's message is used, so a DateTimeOffset read names the
        // DateTimeOffset range.
        return raise_overflow(offset.has_offset ? offset_range_message : k_datetime_out_of_range);
    }
    if (!offset.has_offset) {
        return 1;
    }
    out[1] = offset.ticks;
    return 2;
}

} // namespace

int fn_conv_py_datetime_to_clr_datetime(PyObject* object, int64_t* ticks) {
    if (!fn_fetch_datetime_capi()) {
        return 0;
    }
    // datetime is a subclass of date, so it must be tested first, or the date reader would lose
    // its time of day.
    if (PyDateTime_Check(object)) {
        return fn_conv_py_datetime_ex_to_clr_datetime(object, ticks);
    }
    if (PyDate_Check(object)) {
        // A date has no tzinfo, so only its fields are read.
        return fn_read_py_vers_date(object, ticks);
    }
    if (PyTime_Check(object)) {
        return fn_conv_py_time_to_clr_datetime(object, ticks);
    }
    return fn_refuse_object(object, "can't build DateTime from '%s'");
}

int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* datetime, int64_t* ticks) {
    return to_clr_ticks(datetime, fields_of_datetime, [](const DateTimeArgBuilder& builder, int64_t offset,
                                                         int64_t& out) { return builder.to_utc_ticks(offset, out); },
                        ticks);
}

int fn_conv_py_time_to_clr_datetime(PyObject* time, int64_t* ticks) {
    // A time of day with an offset is always in range.
    return to_clr_ticks(time, fields_of_time, [](const DateTimeArgBuilder& builder, int64_t offset, int64_t& out) {
        // The time moves back by the offset and wraps within one day: 01:00 at +02:00 gives 23:00.
        builder.to_time_ticks(offset, out);
        return true;
    }, ticks);
}

PyObject* fn_conv_clr_datetime_to_py_datetime(const int64_t* pair) {
    // pair[0] is the DateTime word with its kind bits. pair[1] is read only when the kind is
    // neither Unspecified nor Utc, as a UTC offset in ticks.
    const DateTimeArgBuilder builder(pair[0]);
    if (builder.kind == DateTimeArgBuilder::kind_unspecified) {
        if (!fn_fetch_datetime_capi()) {
            return nullptr;
        }
        // An Unspecified kind gives a naive datetime through the constructor of the C interface.
        return PyDateTimeAPI->DateTime_FromDateAndTime(builder.year, builder.month, builder.day, builder.hour,
                                                       builder.minute, builder.second, builder.microsecond,
                                                       Py_None, PyDateTimeAPI->DateTimeType);
    }
    if (builder.kind == DateTimeArgBuilder::kind_utc) {
        const PyRef utc(utc_timezone());
        if (!utc) {
            return nullptr;
        }
        // A Utc kind gives an aware datetime on timezone.utc with the same clock fields.
        return create_py_datetime_from_zone(builder, utc.get());
    }
    // Local, and the unused kind 3 read as Local.
    return create_py_datetime_from_tz_ticks(builder, pair[1]);
}

PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& builder, PyObject* tzinfo) {
    // The type is imported and called, so the datetime constructor checks the field ranges.
    const PyRef datetime_type(PyShImport_ImportType(k_datetime_module, PyWrpIdTypeName_DateTime));
    if (!datetime_type) {
        return nullptr;
    }
    // The O format adds a reference to tzinfo for the tuple, so the caller keeps its own.
    const PyRef args(Py_BuildValue("(iiiiiiiO)", builder.year, builder.month, builder.day, builder.hour,
                                   builder.minute, builder.second, builder.microsecond, tzinfo));
    if (!args) {
        return nullptr;
    }
    return PyObject_Call(datetime_type.get(), args.get(), nullptr);
}

PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& builder, int64_t offset_ticks) {
    // The offset becomes an unnamed fixed-offset timezone, so the datetime shows the same clock
    // fields at that offset.
    const PyRef zone(new_timezone(offset_ticks, nullptr));
    if (!zone) {
        return nullptr;
    }
    return create_py_datetime_from_zone(builder, zone.get());
}

int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* object, int64_t* ticks) {
    if (!fn_fetch_datetime_capi()) {
        return 0;
    }
    // Only timedelta and its subclasses are accepted.
    if (!PyDelta_Check(object)) {
        return fn_refuse_object(object, "can't build TimeSpan from '%s'");
    }
    return fn_read_py_datetimedelta(object, ticks);
}

PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks) {
    return new_timedelta(ticks);
}

extern "C" {

int fn_read_py_vers_datetime(PyObject* datetime, int64_t* out) {
    return read_ticks_and_offset(datetime, fields_of_datetime, k_datetime_offset_out_of_range, out);
}

int fn_read_py_vers_date(PyObject* date, int64_t* out) {
    // A date has no offset, so it always yields one value.
    return fields_of_date(date).to_ticks(*out) ? 1 : raise_overflow(k_datetime_out_of_range);
}

int fn_read_py_vers_time(PyObject* time, int64_t* out) {
    // A time with an offset out of range reports the DateTime message, not the DateTimeOffset one.
    return read_ticks_and_offset(time, fields_of_time, k_datetime_out_of_range, out);
}

int fn_read_py_datetimedelta(PyObject* delta, int64_t* out) {
    // Days, seconds and microseconds are combined into ticks; spans the builder cannot convert
    // give OverflowError.
    return fields_of_delta(delta).to_ticks(*out) ? 1 : raise_overflow(k_timespan_out_of_range);
}

PyObject* fn_write_py_date_time(const int64_t* pair) {
    return fn_conv_clr_datetime_to_py_datetime(pair);
}

PyObject* fn_write_py_date_time_offset(const int64_t* pair) {
    // The clock fields of pair[0] are paired with the offset in pair[1]; the kind bits of pair[0]
    // do not choose the zone here.
    return create_py_datetime_from_tz_ticks(DateTimeArgBuilder(pair[0]), pair[1]);
}

PyObject* fn_write_py_datetimedelta(int64_t ticks) {
    return new_timedelta(ticks);
}

PyObject* fn_write_py_timezone(const char16_t* name, int32_t length, int64_t offset_ticks) {
    // A negative length stands for a missing name, which gives an unnamed timezone.
    if (length < 0) {
        return new_timezone(offset_ticks, nullptr);
    }
    const PyRef name_str(fn_conv_clr_string_to_py_string(name, length));
    if (!name_str) {
        return nullptr;
    }
    return new_timezone(offset_ticks, name_str.get());
}

} // extern "C"
