// The one way native code here catches every exception.
//
// A thread can be ended in the middle of a call: the interpreter ends a
// thread that asks for the GIL while it finalizes (a daemon thread, at exit)
// through pthread_exit, and so may code a callback runs. pthread_exit unwinds
// the thread's stack with a forced unwind (abi::__forced_unwind), which must
// pass every C++ frame: a catch-all that keeps it, or a noexcept frame it meets,
// aborts the process ("terminate called without an active exception"). Hence
// no function that can run Python code is noexcept (and any Python C API call
// can: a reference dropped, an object made, a type checked), and every
// catch-all is written through catch_failures.
#pragma once

#include <cxxabi.h>

#include <exception>

// Runs `body` and returns its result. An exception it lets out goes to
// `on_failure(what)`, whose result (of the same type) is returned instead:
// `what` is the text of a std::exception, NULL for anything else. on_failure
// runs inside the handler, so std::current_exception() and `throw;` reach the
// exception. The forced unwind of an ending thread passes on untouched.
template <class Body, class OnFailure>
auto catch_failures(Body&& body, OnFailure&& on_failure) -> decltype(body()) {
    try {
        return body();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& failure) {
        return on_failure(failure.what());
    } catch (...) {
        return on_failure(nullptr);
    }
}
