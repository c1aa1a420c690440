// Converters between Python datetime, date, time and timedelta objects and
// .NET DateTime, DateTimeOffset and TimeSpan values, which cross as ticks
// (see DateTimeArgBuilder and TimeSpanArgBuilder).
//
// A DateTime crosses as one 64-bit word: the ticks in bits 0 to 61, the kind
// in bits 62 and 63 (0 Unspecified, 1 Utc, 2 Local; 3 is read as Local).
// A DateTime result is a pair: that word, then, for the Local kind, the
// value's offset from UTC in ticks. A DateTimeOffset is a pair: the clock-time
// ticks (kind 0), then the offset from UTC in ticks.
//
// Every function needs the GIL. Converters return 1, or 0 with the Python
// error set; builders return a new reference, or null with the error set.
#pragma once

#include <Python.h>

#include <cstdint>

#include "convert/datetime_arg_builder.h"

// What utcoffset() tells about a datetime or time.
struct PyUtcOffset {
    bool error = false;      // a Python error is set
    bool has_offset = false; // aware: `ticks` holds the offset
    int64_t ticks = 0;
};

// Reads the offset of a datetime or time: naive when its tzinfo is None or
// utcoffset() returns None. An exception of utcoffset() propagates; a result
// that is not a timedelta raises TypeError "instance utcoffset() return wrong
// value"; one beyond the TimeSpan range OverflowError "value too large or too
// small utc offset".
PyUtcOffset get_utc_offset(PyObject* datetime_or_time);

// Argument converter of DateTime parameters: a datetime (naive: kind
// Unspecified; aware: its UTC instant, kind Utc), a date (midnight, kind
// Unspecified) or a time (on 0001-01-01; aware: moved to UTC and wrapped into
// that day, kind Utc), subclasses included. Otherwise TypeError "can't build
// DateTime from '%s'"; outside the DateTime range OverflowError "value too
// large or too small for .Net DateTime".
int fn_conv_py_datetime_to_clr_datetime(PyObject* object, int64_t* ticks);
// The datetime and time branches of the above; the object must be of that kind.
int fn_conv_py_datetime_ex_to_clr_datetime(PyObject* datetime, int64_t* ticks);
int fn_conv_py_time_to_clr_datetime(PyObject* time, int64_t* ticks);

// A DateTime result pair as a datetime: naive for Unspecified, with
// datetime.timezone.utc for Utc, with a fixed-offset timezone of pair[1] for
// Local. The fields are the managed clock time; the digit below one
// microsecond is dropped.
PyObject* fn_conv_clr_datetime_to_py_datetime(const int64_t* pair);
// datetime(year, month, day, hour, minute, second, microsecond, tzinfo) of the
// builder's fields.
PyObject* create_py_datetime_from_zone(const DateTimeArgBuilder& builder, PyObject* tzinfo);
// The same with datetime.timezone(timedelta of `offset_ticks`).
PyObject* create_py_datetime_from_tz_ticks(const DateTimeArgBuilder& builder, int64_t offset_ticks);

// Argument converter of TimeSpan parameters: a timedelta or subclass, else
// TypeError "can't build TimeSpan from '%s'"; beyond the TimeSpan range
// OverflowError "value too large or too small for .Net TimeSpan".
int fn_conv_py_datetimedelta_to_clr_timespan(PyObject* object, int64_t* ticks);
// TimeSpan ticks as a timedelta in Python's normal form; the digit below one
// microsecond is dropped toward zero.
PyObject* fn_conv_clr_timespan_to_py_datetimedelta(int64_t ticks);

// Entries of the read and write callback tables through which the managed
// side reads and builds Object-typed values. The readers expect an object
// already classified as their kind and do not test its type.
extern "C" {

// 1: a naive datetime, its DateTime word (kind 0) in out[0]; 2: an aware one,
// its clock-time ticks in out[0] and its offset in out[1] (a DateTimeOffset);
// 0: error (OverflowError "value too large or too small for .Net DateTime" or
// "... for .Net DateTimeOffSet" beyond the range).
int fn_read_py_vers_datetime(PyObject* datetime, int64_t* out);
// 1 with the ticks of the date's midnight (kind 0), or 0 with the error set.
int fn_read_py_vers_date(PyObject* date, int64_t* out);
// The time of day on 0001-01-01 in out[0] (kind 0): 1 naive; 2 aware, with its
// offset in out[1]; 0 error.
int fn_read_py_vers_time(PyObject* time, int64_t* out);
// 1 with the TimeSpan ticks of a timedelta, or 0 with the error set.
int fn_read_py_datetimedelta(PyObject* delta, int64_t* out);

// As fn_conv_clr_datetime_to_py_datetime.
PyObject* fn_write_py_date_time(const int64_t* pair);
// A DateTimeOffset pair as a datetime with a fixed-offset timezone.
PyObject* fn_write_py_date_time_offset(const int64_t* pair);
// As fn_conv_clr_timespan_to_py_datetimedelta.
PyObject* fn_write_py_datetimedelta(int64_t ticks);
// datetime.timezone(offset, name) from `length` UTF-16 units of the name, or
// datetime.timezone(offset) when `length` is -1.
PyObject* fn_write_py_timezone(const char16_t* name, int32_t length, int64_t offset_ticks);

} // extern "C"
