#pragma once
/// Listens to Box2D while it steps and only writes down which fixture pairs began or ended
/// touching: scripts must never run inside b2World::Step, so the world delivers them afterwards.
/// Contacts that vanish outside a step (a collider removed or switched off) are not written down.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace ef {

struct ContactEvent {
    bool begin;
    bool trigger;         ///< at least one of the two is a sensor
    std::uintptr_t a, b;  ///< fixture keys
};

class ContactQueue : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

    /// On only around b2World::Step.
    void SetRecording(bool on) { recording_ = on; }
    /// What was written down since the last Clear, in the order Box2D reported it.
    const std::vector<ContactEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }

  private:
    void record(b2Contact* contact, bool begin);
    bool recording_ = false;
    std::vector<ContactEvent> events_;
};

}  // namespace ef
