/*
 * Builds a small UI scene in a World for one test: a canvas root and an event system on a 2960 by
 * 1440 screen. Widgets hang below that root unless a parent is given. Pointer and navigation input
 * goes in through UISystem::Feed, and world frames run between inputs. Send only feeds, so a test
 * that uses it must call Step itself, while Tap and Nav run their own frames.
 */
#pragma once
// A canvas, an event system and helpers to build widgets and press them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace uitest {

using namespace engine;

// Writes every pointer notification it gets.
class Probe : public Component, public PointerHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }

private:
    // Joins kind and pointer id, so a press by pointer 2 reads "down:2" and one comparison of the
    // list checks kinds, fingers and order.
    void Note(const char* what, const PointerEventData& e) {
        seen.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
    }
};

class UiTest : public ::testing::Test {
protected:
    World world;
    UISystem* ui = nullptr;
    Object* root = nullptr;
    Canvas* canvas = nullptr;
    Object* events = nullptr;

    void SetUp() override {
        root = world.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        events = world.CreateObject("EventSystem");
        events->AddComponent<EventSystem>();
        ui = &world.GetSubsystem<UISystem>();
        // At this size one canvas unit is one pixel. Tests with pixel positions written out rely
        // on it.
        ui->SetScreenSize({2960, 1440});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(0.02f);
    }

    Object* Element(const std::string& name, Object* parent, Vec2 pos, Vec2 size) {
        // A null parent means the canvas root. The RectTransform is added here, so callers fetch
        // it instead of adding another.
        Object* o = world.CreateObject(name, &(parent ? parent : root)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }

    // A button panel with a stretched label child.
    Button* MakeButton(const std::string& label, Vec2 pos, Vec2 size = {300, 180}, Object* parent = nullptr) {
        Object* o = Element(label, parent, pos, size);
        o->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 0.8f);
        auto* b = o->AddComponent<Button>();
        // Position and size stay zero because Stretch makes the label fill the button.
        Object* t = Element(label + "Label", o, {}, {});
        t->GetComponent<RectTransform>()->Stretch();
        t->AddComponent<Text>()->text = label;
        return b;
    }

    Vec2 CentreOf(const Object* o) const { return o->GetComponent<RectTransform>()->screenRect().center(); }

    void Send(int id, PointerPhase phase, Vec2 at) { ui->Feed(PointerEvent{id, phase, at}); }
    // Press and release get a frame each, so the widget is updated in the pressed state before the
    // finger lifts.
    void Tap(int id, Vec2 at) {
        Send(id, PointerPhase::Down, at);
        Step();
        Send(id, PointerPhase::Up, at);
        Step();
    }
    void Nav(NavCommand c) {
        ui->Feed(NavEvent{c});
        Step();
    }
};

}  // namespace uitest
