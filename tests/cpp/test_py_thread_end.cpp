// Whether a thread may touch Python: only while it holds the GIL. A daemon
// thread is ended when it next asks for the GIL, which can be after the
// interpreter has finalized; the references its unwinding frames drop are then
// left alone. The binary starts and ends its own interpreter.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/py_ref.h"
#include "runtime/py_thread_end.h"

namespace {

// The answer on a new thread, which has no thread state unless `attach`
// gives it one (it then waits for the GIL).
bool answer_on_another_thread(bool attach = false) {
    bool answer = !attach;
    std::thread([&answer, attach] {
        if (!attach) {
            answer = fn_thread_may_touch_python();
            return;
        }
        const PyGILState_STATE state = PyGILState_Ensure();
        answer = fn_thread_may_touch_python();
        PyGILState_Release(state);
    }).join();
    return answer;
}

// A reference dropped through PyRef: the count it leaves on an object that
// holds two references (none of them the last one, so nothing is freed).
Py_ssize_t count_after_a_drop() {
    static PyObject watched{};
    Py_SET_TYPE(&watched, &PyBaseObject_Type);
    Py_SET_REFCNT(&watched, 2);
    { const PyRef dropped(&watched); }
    return Py_REFCNT(&watched);
}

TEST(ThreadEnd, OnlyAThreadHoldingTheGilMayTouchPythonBeforeAndAfterFinalization) {
    Py_InitializeEx(0);
    EXPECT_TRUE(fn_thread_may_touch_python());
    EXPECT_EQ(count_after_a_drop(), 1);
    EXPECT_FALSE(answer_on_another_thread());

    bool attached_answer = false;
    Py_BEGIN_ALLOW_THREADS
    EXPECT_FALSE(fn_thread_may_touch_python());
    attached_answer = answer_on_another_thread(true);
    Py_END_ALLOW_THREADS
    EXPECT_TRUE(attached_answer);

    // Finalization deletes the interpreter's GIL-state key: a thread ended
    // after it must still see that it holds nothing.
    ASSERT_EQ(Py_FinalizeEx(), 0);
    EXPECT_FALSE(fn_thread_may_touch_python());
    EXPECT_EQ(count_after_a_drop(), 2);
    EXPECT_FALSE(answer_on_another_thread());
}

}  // namespace
