// The NOTIFY signal of a property, emitted by the setter that changed it: a guard reads the property when
// the setter begins and again when it ends, and emits only when the value differs. A setter that stores
// the value it already had, or refuses the value, stays silent; a setter that delegates to another
// guarded setter is guarded once, in the one it delegates to.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace Zugwerk {

template <class Object, class Read, class Signal> class PropertyNotify {
public:
    using Value = std::decay_t<std::invoke_result_t<Read&>>;

    PropertyNotify(Object* object, Read read, Signal signal)
        : m_object(object), m_read(std::move(read)), m_signal(signal), m_before(m_read()) {}
    ~PropertyNotify() {
        const Value now = m_read();
        if (now == m_before)
            return;
        // A signal with a parameter gets the new value; one without (a group of properties) none.
        if constexpr (std::is_invocable_v<Signal, Object*, const Value&>)
            std::invoke(m_signal, m_object, now);
        else
            std::invoke(m_signal, m_object);
    }
    PropertyNotify(const PropertyNotify&) = delete;
    PropertyNotify& operator=(const PropertyNotify&) = delete;

private:
    Object* m_object;
    Read m_read;
    Signal m_signal;
    Value m_before;
};

// Guards the rest of the enclosing scope: NotifyOnChange(this, [this] { return Value(); }, &T::valueChanged).
template <class Object, class Read, class Signal>
[[nodiscard]] PropertyNotify<Object, Read, Signal> NotifyOnChange(Object* object, Read read, Signal signal) {
    return {object, std::move(read), signal};
}

} // namespace Zugwerk
