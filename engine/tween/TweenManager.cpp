#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Frame times are float sums; an end or a sequence slot due within this margin is taken.
constexpr double kTimeEpsilon = 1e-5;
// A sequence far shorter than a frame must not spin through endless loops in one update.
constexpr int kMaxSequenceLoopsPerUpdate = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kPi = 3.14159265358979f;

enum class Kind : std::uint8_t {
    Float,
    Vector,
    LocalScale,
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionY,
    PunchScale,
    Sequence,
};

enum class Phase : std::uint8_t { Waiting, Playing, Ended };

struct Hooks {
    Callback<void()> onComplete;
    Callback<void()> onUpdate;
    std::function<void(const glm::vec4&)> onUpdateValue;
};

struct SequenceData;

// What a record needs at its start, for kills and sequences, or for rarer kinds.
struct ColdData {
    std::shared_ptr<LifeToken> lifeOwner;
    const void* key = nullptr;
    float delay = 0.0f;
    double delayLeft = 0.0;
    float swings = 1.0f;
    float elasticity = 1.0f;
    std::function<float()> getFloat;
    std::function<glm::vec4()> getVector;
    std::function<void(const glm::vec4&)> setVector;
    std::unique_ptr<SequenceData> sequence;
};

// One tween or sequence, kept by value in creation order. Only what a running
// tween touches every frame lives here (about two cache lines); the rest is in cold.
struct Record {
    TweenId id = 0;
    Kind kind = Kind::Float;
    Phase phase = Phase::Waiting;
    Ease ease = Ease::Default;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0.0f;
    float invDuration = 0.0f;
    // Seconds played since the start (delay excluded); endless tweens wrap it.
    double time = 0.0;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // The target's token (owned by cold), or null for a tween without one.
    const LifeToken* life = nullptr;
    SceneObject* object = nullptr;
    std::function<void(float)> setFloat;
    std::unique_ptr<Hooks> hooks;
    std::unique_ptr<ColdData> cold;
};

struct Element {
    double start = 0.0;
    // Local time already handed to the tween in this loop.
    double played = 0.0;
    bool done = false;
    bool isCallback = false;
    Callback<void()> callback;
    Record tween;
};

struct SequenceData {
    std::vector<Element> elements;
    double duration = 0.0;
    double lastAppendStart = 0.0;
    int loopsDone = 0;
    // Set once it starts playing: elements are referenced during play, so the
    // list must not change any more.
    bool locked = false;
};

enum class Liveness { NoTarget, Alive, Gone };

float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
// This form gives a at t = 0 and b at t = 1 exactly.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}

float PunchOffset(float e, float swings, float elasticity) {
    if (!(e > 0.0f) || e >= 1.0f) {
        return 0.0f;
    }
    float wave = std::sin(kPi * swings * e);
    if (wave < 0.0f) {
        wave *= elasticity;
    }
    return (1.0f - e) * wave;
}

float SafeDuration(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

bool IsSequence(const Record& r) {
    return r.kind == Kind::Sequence;
}

Liveness TargetLiveness(const Record& r) {
    if (!IsSequence(r)) {
        if (!r.life) {
            return Liveness::NoTarget;
        }
        return r.life->alive ? Liveness::Alive : Liveness::Gone;
    }
    // A sequence lives while any of its tweens' targets does (or none has a target).
    Liveness result = Liveness::NoTarget;
    for (const Element& el : r.cold->sequence->elements) {
        if (el.isCallback) {
            continue;
        }
        const Liveness l = TargetLiveness(el.tween);
        if (l == Liveness::Alive) {
            return Liveness::Alive;
        }
        if (l == Liveness::Gone) {
            result = Liveness::Gone;
        }
    }
    return result;
}

bool IsGone(const Record& r) {
    if (!IsSequence(r)) {
        return r.life && !r.life->alive;
    }
    return TargetLiveness(r) == Liveness::Gone;
}

// Seconds a record occupies in a sequence.
double Span(const Record& r) {
    const double once = IsSequence(r) ? r.cold->sequence->duration : r.duration;
    if (once <= 0.0) {
        return r.cold->delay;
    }
    return r.loops < 0 ? kInfinity : r.cold->delay + once * r.loops;
}

// Times within this margin of a boundary (a loop's turn, a sequence slot) count as
// on it, so float noise in summed frame times never shows as a sliver of progress.
double Snap(double seconds) {
    return seconds < kTimeEpsilon ? 0.0 : seconds;
}

// The eased progress of the leg being played.
float EasedProgress(Record& r) {
    const double d = r.duration;
    if (r.time + kTimeEpsilon < d) {
        return Evaluate(r.ease, static_cast<float>(r.time / d));
    }
    if (r.loops < 0) {
        // Endless: wrap the clock (by whole yoyo pairs) so it keeps its precision.
        const double period = r.loopType == LoopType::Yoyo ? 2.0 * d : d;
        r.time = std::fmod(r.time + kTimeEpsilon, period) - kTimeEpsilon;
    }
    const double leg = std::floor((r.time + kTimeEpsilon) / d);
    const auto p = static_cast<float>(Snap(r.time - leg * d) / d);
    const bool backward = r.loopType == LoopType::Yoyo && std::fmod(leg, 2.0) == 1.0;
    return Evaluate(r.ease, backward ? 1.0f - p : p);
}

// Finite yoyo loops of an even count end back at the start; all else at the target.
float FinalProgress(const Record& r) {
    return (r.loops > 0 && r.loopType == LoopType::Yoyo && r.loops % 2 == 0) ? 0.0f : 1.0f;
}

// Reads the start value (the moment the tween actually starts).
void Capture(Record& r) {
    switch (r.kind) {
        case Kind::Float:
            r.from.x = r.cold->getFloat ? r.cold->getFloat() : r.to.x;
            break;
        case Kind::Vector:
            r.from = r.cold->getVector ? r.cold->getVector() : r.to;
            break;
        case Kind::LocalScale:
        case Kind::PunchScale:
            r.from = glm::vec4(r.object->LocalScale(), 0.0f);
            break;
        case Kind::Position:
            r.from = glm::vec4(r.object->Position(), 0.0f);
            break;
        case Kind::PositionX:
            r.from.x = r.object->Position().x;
            break;
        case Kind::PositionY:
            r.from.x = r.object->Position().y;
            break;
        case Kind::PositionZ:
            r.from.x = r.object->Position().z;
            break;
        case Kind::LocalPosition:
            r.from = glm::vec4(r.object->LocalPosition(), 0.0f);
            break;
        case Kind::LocalPositionY:
            r.from.x = r.object->LocalPosition().y;
            break;
        case Kind::Sequence:
            r.cold->sequence->locked = true;
            break;
    }
}

// Writes the value at eased progress e; returns it for the update callback.
glm::vec4 Apply(Record& r, float e) {
    switch (r.kind) {
        case Kind::Float: {
            const float v = Mix(r.from.x, r.to.x, e);
            if (r.setFloat) {
                r.setFloat(v);
            }
            return {v, 0.0f, 0.0f, 0.0f};
        }
        case Kind::Vector: {
            const glm::vec4 v = Mix(r.from, r.to, e);
            if (r.cold->setVector) {
                r.cold->setVector(v);
            }
            return v;
        }
        case Kind::LocalScale:
        case Kind::Position:
        case Kind::LocalPosition: {
            const glm::vec4 v = Mix(r.from, r.to, e);
            const glm::vec3 v3(v);
            if (r.kind == Kind::LocalScale) {
                r.object->SetLocalScale(v3);
            } else if (r.kind == Kind::Position) {
                r.object->SetPosition(v3);
            } else {
                r.object->SetLocalPosition(v3);
            }
            return v;
        }
        case Kind::PositionX:
        case Kind::PositionY:
        case Kind::PositionZ:
        case Kind::LocalPositionY: {
            const float v = Mix(r.from.x, r.to.x, e);
            if (r.kind == Kind::PositionX) {
                r.object->SetPositionX(v);
            } else if (r.kind == Kind::PositionY) {
                r.object->SetPositionY(v);
            } else if (r.kind == Kind::PositionZ) {
                r.object->SetPositionZ(v);
            } else {
                glm::vec3 p = r.object->LocalPosition();
                p.y = v;
                r.object->SetLocalPosition(p);
            }
            return {v, 0.0f, 0.0f, 0.0f};
        }
        case Kind::PunchScale: {
            const glm::vec4 v = r.from + r.to * PunchOffset(e, r.cold->swings, r.cold->elasticity);
            r.object->SetLocalScale(glm::vec3(v));
            return v;
        }
        case Kind::Sequence:
            break;
    }
    return glm::vec4(0.0f);
}

// Back to the state before its first update, for the next loop of its sequence.
void Reset(Record& r) {
    r.phase = Phase::Waiting;
    r.time = 0.0;
    r.cold->delayLeft = r.cold->delay;
    if (IsSequence(r)) {
        r.cold->sequence->loopsDone = 0;
        for (Element& el : r.cold->sequence->elements) {
            el.done = false;
            el.played = 0.0;
            if (!el.isCallback) {
                Reset(el.tween);
            }
        }
    }
}

}  // namespace

// Callbacks run in the middle of updates and kills and may make or kill tweens. So
// that no reference into the record list goes stale, tweens made while the manager
// is busy wait in a deque (stable addresses) and join the list when it is idle again.
struct TweenManager::Impl {
    std::vector<Record> records;
    std::deque<Record> pending;
    TweenId nextId = 1;
    int busy = 0;

    struct BusyScope {
        explicit BusyScope(Impl& impl) : impl_(impl) { ++impl_.busy; }
        ~BusyScope() {
            if (--impl_.busy == 0) {
                impl_.FlushPending();
            }
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        Impl& impl_;
    };

    Record& Add(Kind kind, float duration, const TweenTarget& target) {
        Record& r = busy > 0 ? pending.emplace_back() : records.emplace_back();
        r.id = nextId++;
        r.kind = kind;
        r.duration = SafeDuration(duration);
        r.invDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
        r.cold = std::make_unique<ColdData>();
        r.cold->key = target.key;
        r.cold->lifeOwner = target.life;
        r.life = target.life.get();
        return r;
    }

    void FlushPending() {
        for (Record& r : pending) {
            if (r.phase != Phase::Ended) {
                records.push_back(std::move(r));
            }
        }
        pending.clear();
    }

    // Ids grow with creation and both lists keep creation order.
    template <typename List>
    static Record* FindIn(List& list, TweenId id) {
        auto it = std::lower_bound(list.begin(), list.end(), id,
                                   [](const Record& r, TweenId value) { return r.id < value; });
        return (it != list.end() && it->id == id) ? &*it : nullptr;
    }

    Record* Find(TweenId id) {
        if (id == 0) {
            return nullptr;
        }
        Record* r = FindIn(records, id);
        return r ? r : FindIn(pending, id);
    }

    // A record that is still playing (or waiting), or null.
    Record* FindLive(TweenId id) {
        Record* r = Find(id);
        return (r && r->phase != Phase::Ended) ? r : nullptr;
    }

    static Hooks& HooksOf(Record& r) {
        if (!r.hooks) {
            r.hooks = std::make_unique<Hooks>();
        }
        return *r.hooks;
    }

    // The common case, inlined into the update loop: a playing tween inside its
    // first leg. False when the general path has to take it (nothing is changed then).
    static bool StepInFirstLeg(Record& r, double dt) {
        if (r.phase != Phase::Playing || IsSequence(r) || (r.life && !r.life->alive)) {
            return false;
        }
        const double time = r.time + dt;
        if (time + kTimeEpsilon >= r.duration) {
            return false;
        }
        r.time = time;
        const float e = Evaluate(r.ease, static_cast<float>(time) * r.invDuration);
        if (r.kind == Kind::Float && !r.hooks) {
            // The commonest of all, without the general write's switch.
            if (r.setFloat) {
                r.setFloat(Mix(r.from.x, r.to.x, e));
            }
        } else {
            Write(r, e);
        }
        return true;
    }

    // Advances by dt seconds; true once the record has ended.
    bool Advance(Record& r, double dt) {
        if (StepInFirstLeg(r, dt)) {
            return r.phase == Phase::Ended;
        }
        if (r.phase == Phase::Ended) {
            return true;
        }
        if (IsGone(r)) {
            r.phase = Phase::Ended;
            return true;
        }
        if (r.phase == Phase::Waiting) {
            r.cold->delayLeft -= dt;
            if (r.cold->delayLeft > kTimeEpsilon) {
                return false;
            }
            dt = Snap(-r.cold->delayLeft);
            r.phase = Phase::Playing;
            Capture(r);
        }
        if (IsSequence(r)) {
            return AdvanceSequence(r, dt);
        }
        r.time += dt;
        if (r.duration <= 0.0f ||
            (r.loops > 0 && r.time + kTimeEpsilon >= static_cast<double>(r.duration) * r.loops)) {
            Finish(r);
            return true;
        }
        Write(r, EasedProgress(r));
        return r.phase == Phase::Ended;
    }

    // Writes the value at eased progress e, then runs the update callbacks.
    static void Write(Record& r, float e) {
        const glm::vec4 value = Apply(r, e);
        if (r.hooks && r.phase == Phase::Playing) {
            if (r.hooks->onUpdateValue) {
                r.hooks->onUpdateValue(value);
            }
            if (r.phase == Phase::Playing) {
                r.hooks->onUpdate();
            }
        }
    }

    // Writes the end value, then runs the update and completion callbacks.
    void Finish(Record& r) {
        r.phase = Phase::Ended;
        const glm::vec4 value = Apply(r, FinalProgress(r));
        if (r.hooks) {
            if (r.hooks->onUpdateValue) {
                r.hooks->onUpdateValue(value);
            }
            r.hooks->onUpdate();
            r.hooks->onComplete();
        }
    }

    void FinishSequence(Record& s) {
        s.phase = Phase::Ended;
        if (s.hooks) {
            s.hooks->onUpdate();
            s.hooks->onComplete();
        }
    }

    bool AdvanceSequence(Record& s, double dt) {
        SequenceData& q = *s.cold->sequence;
        s.time += dt;
        for (int pass = 0; pass < kMaxSequenceLoopsPerUpdate; ++pass) {
            // Insertion order: of two elements on one property that play at once,
            // the one added later writes last.
            for (Element& el : q.elements) {
                if (el.done || s.time + kTimeEpsilon < el.start) {
                    continue;
                }
                if (el.isCallback) {
                    el.done = true;
                    el.callback();
                } else {
                    const double local = Snap(s.time - el.start);
                    const double step = local - el.played;
                    el.played = local;
                    el.done = Advance(el.tween, step);
                }
                if (s.phase == Phase::Ended) {
                    return true;
                }
            }
            if (s.time + kTimeEpsilon < q.duration) {
                break;
            }
            // The loop is over; a tween a rounding short of its end ends on its value now.
            for (Element& el : q.elements) {
                if (!el.done) {
                    el.done = true;
                    if (el.isCallback) {
                        el.callback();
                    } else {
                        Complete(el.tween);
                    }
                    if (s.phase == Phase::Ended) {
                        return true;
                    }
                }
            }
            q.loopsDone++;
            if ((s.loops > 0 && q.loopsDone >= s.loops) || q.duration <= kTimeEpsilon) {
                FinishSequence(s);
                return true;
            }
            s.time = Snap(s.time - q.duration);
            for (Element& el : q.elements) {
                el.done = false;
                el.played = 0.0;
                if (!el.isCallback) {
                    Reset(el.tween);
                }
            }
        }
        if (s.hooks) {
            s.hooks->onUpdate();
        }
        return s.phase == Phase::Ended;
    }

    // Jumps to the end: the end value (an endless tween ends at once, on its target),
    // then the callbacks. A sequence first plays out every element not yet ended.
    void Complete(Record& r) {
        if (r.phase == Phase::Ended) {
            return;
        }
        if (IsGone(r)) {
            r.phase = Phase::Ended;
            return;
        }
        if (r.phase == Phase::Waiting) {
            r.phase = Phase::Playing;
            Capture(r);
        }
        if (!IsSequence(r)) {
            Finish(r);
            return;
        }
        r.cold->sequence->locked = true;
        for (Element& el : r.cold->sequence->elements) {
            if (el.done) {
                continue;
            }
            el.done = true;
            if (el.isCallback) {
                el.callback();
            } else {
                Complete(el.tween);
            }
            if (r.phase == Phase::Ended) {
                return;
            }
        }
        FinishSequence(r);
    }

    void End(Record& r, bool complete) {
        if (complete) {
            Complete(r);
        } else {
            r.phase = Phase::Ended;
        }
    }

    template <typename List>
    int KillIn(List& list, std::size_t count, const void* key, bool complete) {
        int killed = 0;
        for (std::size_t i = 0; i < count; ++i) {
            Record& r = list[i];
            if (r.phase != Phase::Ended && r.cold->key == key && !IsSequence(r)) {
                ++killed;
                End(r, complete);
            }
        }
        return killed;
    }

    void Attach(TweenId sequenceId, TweenId tweenId, bool join) {
        Record* s = FindLive(sequenceId);
        if (s == nullptr || !IsSequence(*s)) {
            Log::Warning("tween sequence: the sequence has ended; the tween plays on its own");
            return;
        }
        SequenceData& q = *s->cold->sequence;
        if (q.locked) {
            Log::Warning(
                "tween sequence: already playing, nothing can be added; the tween plays "
                "on its own");
            return;
        }
        Record* t = FindLive(tweenId);
        if (t == nullptr || t == s) {
            Log::Warning("tween sequence: the tween has ended or is in a sequence already");
            return;
        }
        Element el;
        el.start = join ? q.lastAppendStart : q.duration;
        el.tween = std::move(*t);
        // The moved-from slot stays as an ended record until the next clean-up.
        t->phase = Phase::Ended;
        Reset(el.tween);
        if (!join) {
            q.lastAppendStart = el.start;
        }
        q.duration = std::max(q.duration, el.start + Span(el.tween));
        q.elements.push_back(std::move(el));
    }

    SequenceData* OpenSequence(TweenId id) {
        Record* s = FindLive(id);
        if (s == nullptr || !IsSequence(*s)) {
            return nullptr;
        }
        if (s->cold->sequence->locked) {
            Log::Warning("tween sequence: already playing, nothing can be added");
            return nullptr;
        }
        return s->cold->sequence.get();
    }
};

TweenManager::TweenManager() : impl_(std::make_unique<Impl>()) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    return Service<TweenManager>::Current();
}

bool TweenManager::HasCurrent() {
    return Service<TweenManager>::Find() != nullptr;
}

void TweenManager::Update(float dt) {
    Impl& m = *impl_;
    if (m.busy > 0) {
        Log::Error("tweens: Update called from inside a tween callback; ignored");
        return;
    }
    const double step = dt > 0.0f ? dt : 0.0;
    std::size_t ended = 0;
    {
        Impl::BusyScope scope(m);
        for (Record& r : m.records) {
            if (r.phase != Phase::Ended && !Impl::StepInFirstLeg(r, step)) {
                m.Advance(r, step);
            }
            if (r.phase == Phase::Ended) {
                ++ended;
            }
        }
    }
    if (ended > 0) {
        std::erase_if(m.records, [](const Record& r) { return r.phase == Phase::Ended; });
    }
}

Tween TweenManager::AddTransform(SceneObject& object, TweenProperty property, const glm::vec3& to,
                                 float duration) {
    Kind kind = Kind::LocalScale;
    switch (property) {
        case TweenProperty::LocalScale:
            kind = Kind::LocalScale;
            break;
        case TweenProperty::Position:
            kind = Kind::Position;
            break;
        case TweenProperty::PositionX:
            kind = Kind::PositionX;
            break;
        case TweenProperty::PositionY:
            kind = Kind::PositionY;
            break;
        case TweenProperty::PositionZ:
            kind = Kind::PositionZ;
            break;
        case TweenProperty::LocalPosition:
            kind = Kind::LocalPosition;
            break;
        case TweenProperty::LocalPositionY:
            kind = Kind::LocalPositionY;
            break;
    }
    Record& r = impl_->Add(kind, duration, TweenTarget(static_cast<const LifeObject&>(object)));
    r.object = &object;
    r.to = glm::vec4(to, 0.0f);
    return Tween(r.id);
}

Tween TweenManager::AddPunchScale(SceneObject& object, const glm::vec3& strength, float duration,
                                  int vibrato, float elasticity) {
    Record& r =
        impl_->Add(Kind::PunchScale, duration, TweenTarget(static_cast<const LifeObject&>(object)));
    r.object = &object;
    r.to = glm::vec4(strength, 0.0f);
    r.cold->swings = std::max(1.0f, 2.0f * static_cast<float>(std::max(vibrato, 0)) * r.duration);
    r.cold->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Tween(r.id);
}

Tween TweenManager::AddFloat(std::function<float()> getter, std::function<void(float)> setter,
                             float to, float duration, TweenTarget target) {
    if (!getter) {
        Log::Error("tweens: a value tween without a getter starts from its target value");
    }
    if (!setter) {
        Log::Error("tweens: a value tween without a setter changes nothing");
    }
    Record& r = impl_->Add(Kind::Float, duration, target);
    r.cold->getFloat = std::move(getter);
    r.setFloat = std::move(setter);
    r.to.x = to;
    return Tween(r.id);
}

Tween TweenManager::AddVector(std::function<glm::vec4()> getter,
                              std::function<void(const glm::vec4&)> setter, const glm::vec4& to,
                              float duration, TweenTarget target) {
    if (!getter) {
        Log::Error("tweens: a value tween without a getter starts from its target value");
    }
    if (!setter) {
        Log::Error("tweens: a value tween without a setter changes nothing");
    }
    Record& r = impl_->Add(Kind::Vector, duration, target);
    r.cold->getVector = std::move(getter);
    r.cold->setVector = std::move(setter);
    r.to = to;
    return Tween(r.id);
}

TweenSequence TweenManager::AddSequence() {
    Record& r = impl_->Add(Kind::Sequence, 0.0f, TweenTarget());
    r.cold->sequence = std::make_unique<SequenceData>();
    return TweenSequence(r.id);
}

void TweenManager::SetEase(TweenId id, Ease ease) {
    if (Record* r = impl_->FindLive(id)) {
        if (IsSequence(*r)) {
            Log::Warning("tween sequence: a sequence has no ease of its own; ease its tweens");
            return;
        }
        r->ease = ease;
    }
}

void TweenManager::SetDelay(TweenId id, float seconds) {
    if (Record* r = impl_->FindLive(id)) {
        r->cold->delay = SafeDuration(seconds);
        if (r->phase == Phase::Waiting) {
            r->cold->delayLeft = r->cold->delay;
        }
    }
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
    if (Record* r = impl_->FindLive(id)) {
        if (IsSequence(*r) && type == LoopType::Yoyo) {
            Log::Warning("tween sequence: sequences loop by restart only");
            type = LoopType::Restart;
        }
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
}

void TweenManager::SetOnComplete(TweenId id, Callback<void()> callback) {
    if (Record* r = impl_->FindLive(id)) {
        Impl::HooksOf(*r).onComplete = std::move(callback);
    }
}

void TweenManager::SetOnUpdate(TweenId id, Callback<void()> callback) {
    if (Record* r = impl_->FindLive(id)) {
        Impl::HooksOf(*r).onUpdate = std::move(callback);
    }
}

void TweenManager::SetOnUpdateValue(TweenId id, std::function<void(const glm::vec4&)> callback) {
    if (Record* r = impl_->FindLive(id)) {
        Impl::HooksOf(*r).onUpdateValue = std::move(callback);
    }
}

bool TweenManager::IsPlaying(TweenId id) const {
    return impl_->FindLive(id) != nullptr;
}

void TweenManager::Kill(TweenId id, bool complete) {
    Impl::BusyScope scope(*impl_);
    if (Record* r = impl_->FindLive(id)) {
        impl_->End(*r, complete);
    }
}

int TweenManager::KillTarget(const void* key, bool complete) {
    if (key == nullptr) {
        return 0;
    }
    Impl& m = *impl_;
    Impl::BusyScope scope(m);
    // Tweens that completion callbacks make during this kill are newer than it and stay.
    const std::size_t records = m.records.size();
    const std::size_t pending = m.pending.size();
    const int killed = m.KillIn(m.records, records, key, complete);
    return killed + m.KillIn(m.pending, pending, key, complete);
}

void TweenManager::KillAll() {
    for (Record& r : impl_->records) {
        r.phase = Phase::Ended;
    }
    for (Record& r : impl_->pending) {
        r.phase = Phase::Ended;
    }
}

int TweenManager::PlayingCount() const {
    int count = 0;
    for (const Record& r : impl_->records) {
        count += r.phase != Phase::Ended ? 1 : 0;
    }
    for (const Record& r : impl_->pending) {
        count += r.phase != Phase::Ended ? 1 : 0;
    }
    return count;
}

void TweenManager::Append(TweenId sequence, TweenId tween) {
    impl_->Attach(sequence, tween, false);
}

void TweenManager::Join(TweenId sequence, TweenId tween) {
    impl_->Attach(sequence, tween, true);
}

void TweenManager::AppendCallback(TweenId sequence, Callback<void()> callback) {
    if (SequenceData* q = impl_->OpenSequence(sequence)) {
        Element el;
        el.start = q->duration;
        el.isCallback = true;
        el.callback = std::move(callback);
        q->elements.push_back(std::move(el));
    }
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
    if (SequenceData* q = impl_->OpenSequence(sequence)) {
        q->lastAppendStart = q->duration;
        q->duration += SafeDuration(seconds);
    }
}

float TweenManager::SequenceDuration(TweenId sequence) const {
    Record* s = impl_->FindLive(sequence);
    return (s != nullptr && IsSequence(*s)) ? static_cast<float>(s->cold->sequence->duration)
                                            : 0.0f;
}

}  // namespace engine
