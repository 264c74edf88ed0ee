// Tables of 16-bit handles, one per kind of object. A handle packs a slot
// index (low bits) and a generation (high bits): a handle kept after its object
// was removed no longer matches the slot's generation, so the call that uses it
// fails instead of reaching a new object in the same slot. 0 is never valid,
// and no handle is below 0x1000 or above 0xFF00: the generation never is 0, so
// the small values the programs pass in handle places (COLOR_WINDOW + 1 as a
// class brush, HWND_BOTTOM) and the large ones (HWND_TOPMOST) never name an object.
#pragma once
#ifndef TAVIK_LAYER_INTERNAL
#error "the layer's internals are for the layer and the test harness; programs include platform/win.h"
#endif
#include <cstdint>
#include <deque>
#include <optional>


namespace tavik {

template <class T>
class HandleTable {
public:
    // Slots are numbered from 1 and the generation (1..15) lives in the top
    // bits, so a table holds up to MaxSlots live objects of a kind.
    static constexpr int IndexBits = 12;
    static constexpr uint16_t IndexMask = (1u << IndexBits) - 1;
    static constexpr uint16_t GenerationCount = 1u << (16 - IndexBits);
    static constexpr size_t MaxSlots = 3840;
    static constexpr size_t ReuseAfter = 64;

    // 0 when the table is full.
    uint16_t add(T value) {
        size_t slot = 0;
        // Freed slots wait in line and are taken oldest first, so a stale
        // handle meets a reused slot as late as possible.
        if (free_.size() > ReuseAfter || (!free_.empty() && slots_.size() >= MaxSlots)) {
            slot = free_.front();
            free_.pop_front();
        } else {
            if (slots_.size() >= MaxSlots) return 0;
            slots_.emplace_back();
            slot = slots_.size() - 1;
        }
        Slot& s = slots_[slot];
        s.value.emplace(std::move(value));
        return make(slot, s.generation);
    }

    T* get(uint16_t handle) {
        Slot* s = find(handle);
        return s ? &*s->value : nullptr;
    }
    const T* get(uint16_t handle) const { return const_cast<HandleTable*>(this)->get(handle); }

    bool contains(uint16_t handle) const { return get(handle) != nullptr; }

    bool remove(uint16_t handle) {
        Slot* s = find(handle);
        if (!s) return false;
        s->value.reset();
        s->generation = next(s->generation);
        free_.push_back((handle & IndexMask) - 1);
        return true;
    }

    // Forgets every object; handles given out before stay invalid.
    void clear() {
        free_.clear();
        for (size_t i = slots_.size(); i-- > 0;) {
            Slot& s = slots_[i];
            if (s.value) {
                s.value.reset();
                s.generation = next(s.generation);
            }
            free_.push_back(i);
        }
    }

    // Calls f(handle, value) for every live object, in slot order. f may not
    // add or remove.
    template <class F>
    void for_each(F f) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(make(i, slots_[i].generation), *slots_[i].value);
    }

    size_t size() const {
        size_t n = 0;
        for (const Slot& s : slots_) n += s.value ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::optional<T> value;
        uint16_t generation = 1;
    };

    static uint16_t next(uint16_t generation) {
        return static_cast<uint16_t>(generation + 1 < GenerationCount ? generation + 1 : 1);
    }

    static uint16_t make(size_t slot, uint16_t generation) {
        return static_cast<uint16_t>((generation << IndexBits) | (slot + 1));
    }

    Slot* find(uint16_t handle) {
        if (handle == 0) return nullptr;
        size_t index = handle & IndexMask;
        if (index == 0 || index > slots_.size()) return nullptr;
        Slot& s = slots_[index - 1];
        if (!s.value || s.generation != (handle >> IndexBits)) return nullptr;
        return &s;
    }

    std::deque<Slot> slots_;  // a deque: objects stay where they are while the table grows
    std::deque<size_t> free_;
};

}  // namespace tavik
