#pragma once
/// The base of every script and engine component attached to a scene object.
///
/// Hooks, in the order the engine calls them: Awake when the script is created on an active
/// object (or when its object is first activated), OnEnable, Start once before its first frame,
/// then every frame FixedUpdate (per physics step), Update, LateUpdate; OnDisable and OnDestroy
/// at the end. Contact, tap and particle hooks are called after the physics step that found them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/fields.hpp"
#include "platform/gameobject.hpp"
#include "platform/routine.hpp"

namespace ef {

class DrawList;

class Script : public RoutineHost {
  public:
    Script() = default;
    ~Script() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    template <class T>
    T* GetComponent() const {
        return owner_->Get<T>();
    }

    /// A disabled script gets no steps (its contact hooks still arrive, as objects expect).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && awake_ && owner_ && owner_->activeInHierarchy(); }
    /// The name it was registered under ("PlayerWalk"), or "" for unregistered scripts.
    const std::string& typeName() const { return typeName_; }

    /// Scripts run in creation order within each step, except that a lower order runs first:
    /// a camera that follows the hero (below 0) moves before the layers that read the camera.
    /// Read once, when the script joins the world.
    virtual int executionOrder() const { return 0; }
    /// Its place in the world's list: scripts run, and draw at equal orders, in this order.
    std::size_t listIndex() const { return listIndex_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default steps do nothing and mark the script so the world stops calling them: most
    // scripts override one step or none. An override must not call these.
    virtual void FixedUpdate() { noStep_ |= kNoFixedUpdate; }
    virtual void Update() { noStep_ |= kNoUpdate; }
    virtual void LateUpdate() { noStep_ |= kNoLateUpdate; }

    /// Makes a T with the steps it leaves as the defaults marked from its type, so the world
    /// never lists them: a script of an inactive object would stay listed until it first ran.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        using Step = void (Script::*)();
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        Script& s = *made;
        if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Step>) s.noStep_ |= kNoFixedUpdate;
        if constexpr (std::is_same_v<decltype(&T::Update), Step>) s.noStep_ |= kNoUpdate;
        if constexpr (std::is_same_v<decltype(&T::LateUpdate), Step>) s.noStep_ |= kNoLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnMouseDown), Step>) s.hearsTaps_ = true;
        return made;
    }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
    virtual void OnCollisionExit2D(GameObject& /*other*/) {}
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
    virtual void OnTriggerStay2D(GameObject& /*other*/) {}
    virtual void OnTriggerExit2D(GameObject& /*other*/) {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}  ///< the 3D trigger area
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnMouseDown() {}  ///< a tap on this object's collider
    /// Overrides OnMouseDown, as known for a script made from its type (Make, the factory,
    /// AddComponent): what makes its object a touch target.
    bool hearsTaps() const { return hearsTaps_; }
    /// The window or page lost (false) or regained (true) the player's attention.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    /// Adds what this component shows to the frame; only called for active, enabled scripts.
    virtual void Draw(DrawList& /*out*/) const {}

    /// Scene fields and actions (see fields.hpp).
    virtual void Describe(Describer& /*d*/) {}
    /// Problems in the values scene data gave it that would break it at run time, one line
    /// each, looked at once every reference of its scene is resolved; any makes the load fail.
    virtual void CheckData(std::vector<std::string>& /*problems*/) const {}

    /// Runs a described action by name; false (and an error line) when there is none.
    bool CallAction(std::string_view action, const Json& arg = Json());
    bool HasAction(std::string_view action);
    /// Runs the named action after some seconds of game time; dropped if the object is destroyed.
    void Invoke(const std::string& action, float delaySeconds);
    void CancelInvoke();

  protected:
    World* routineWorld() const override;
    /// Not on an inactive object: switching it off stops its routines, so none may start there.
    bool mayStartRoutine() const override;

  private:
    friend class World;
    friend class GameObject;
    friend class ScriptFactory;
    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    std::size_t listIndex_ = 0;  ///< place in the world's creation-order list
    int order_ = 0;              ///< executionOrder, as read when listed
    enum : unsigned char { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
    unsigned char noStep_ = 0;  ///< the steps found not overridden
    bool hearsTaps_ = false;
    std::uint32_t stepIndex_[3] = {};  ///< place in the world's list of each step
    std::size_t changeIndex_ = 0;      ///< where the world's record of changes lists it
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AddScript(Script::Make<T>(std::forward<Args>(args)...)));
}

}  // namespace ef
