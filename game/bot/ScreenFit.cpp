/*
 * Measures the live scene in window pixels and checks the layout rules on the result.
 * MeasureScreenFit fills the view, the cells and the items before CheckRules runs, because the
 * rules compare these with one another. Camera points and UI rectangles are relative to the game's
 * view, which may be only part of the window, so they pass through ViewToWindow. DropPoint uses
 * the same conversion to aim a drag.
 */
#include "game/bot/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/bot/ControlRole.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/UIManager.h"

namespace {

// Rectangles that only touch, or overlap by less than a pixel of rounding, do not collide.
constexpr float kSlack = 1.0f;

// The rectangles must share more than kSlack on both axes. With x ranges 0 to 10 and 9.5 to 20,
// the test 9.5 < 10 - 1 fails, so half a pixel is no collision.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() - kSlack && b.xMin() < a.xMax() - kSlack &&
           a.yMin() < b.yMax() - kSlack && b.yMin() < a.yMax() - kSlack;
}

// Here the slack loosens the test: the inner rectangle may stick out by up to a pixel on each
// side.
bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The walk starts at the object itself, so an object counts as below itself. A null ancestor gives
// false, so without a HUD window no control is held to the grid rule.
bool Below(const engine::GameObject& object, const engine::GameObject* ancestor) {
    if (!ancestor) {
        return false;
    }
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == ancestor) {
            return true;
        }
    }
    return false;
}

engine::Rect WindowRectOf(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? ViewRectToWindow(rect->screenRect()) : engine::Rect{};
}

void MeasureCells(ScreenFitReport& report) {
    GridManager* grid = GridManager::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!grid || !camera) {
        return;
    }
    // The bounds start inverted so that the first projected corner replaces both, whatever its
    // sign.
    engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const Cell& cell : grid->GridCells()) {
        const engine::Vector3 centre = cell.Position();
        const engine::Vector3 half = cell.Size() * 0.5f;
        engine::Vector2 cellLow{1e9f, 1e9f}, cellHigh{-1e9f, -1e9f};
        // All four corners of the lower face are projected and bounded, since a tilted or
        // perspective camera does not keep the cell a rectangle on the screen.
        for (float dx : {-half.x, half.x}) {
            for (float dz : {-half.z, half.z}) {
                // The cell's footprint on the ground, where its tile and markers lie.
                const engine::Vector3 corner{centre.x + dx, centre.y - half.y, centre.z + dz};
                const engine::Vector3 s = camera->WorldToScreenPoint(corner);
                const engine::Vector2 p = engine::Screen::ViewToWindow({s.x, s.y});
                cellLow = glm::min(cellLow, p);
                cellHigh = glm::max(cellHigh, p);
            }
        }
        // Stays in GridCells() order, one entry per cell; the state snapshot pairs the two lists
        // by index.
        report.cells.push_back(engine::Rect::FromMinMax(cellLow, cellHigh));
        low = glm::min(low, cellLow);
        high = glm::max(high, cellHigh);
    }
    // With no cells the bounds are still inverted, so the grid rectangle is left at its default.
    if (!report.cells.empty()) {
        report.grid = engine::Rect::FromMinMax(low, high);
    }
}

void MeasureControls(ScreenFitReport& report) {
    UIManager* ui = UIManager::instance.get();
    const engine::GameObject* hud =
        ui && ui->inGameGroup ? &ui->inGameGroup->gameObject() : nullptr;
    for (ControlRole* control : ControlRole::All()) {
        const engine::GameObject& object = control->gameObject();
        report.items.push_back(
            {control->role, WindowRectOf(object), control->Visible(), false, Below(object, hud)});
    }
    if (BlockUI* bar = BlockUI::Instance.get()) {
        for (const auto& button : bar->Buttons()) {
            if (!button) {
                continue;
            }
            const engine::GameObject& object = button->gameObject();
            // The state snapshot looks buttons up by this exact name. They are marked as HUD
            // wherever they sit in the hierarchy, so the grid rule applies to them as well.
            report.items.push_back({"button " + std::to_string(button->ID()), WindowRectOf(object),
                                    object.activeInHierarchy(), false, true});
        }
    }
}

void CheckRules(ScreenFitReport& report) {
    for (ScreenItem& item : report.items) {
        // Set for hidden items too, because the snapshot reports it; only the problem lines are
        // limited to visible ones.
        item.inside = Within(item.rect, report.view);
        if (!item.visible) {
            continue;
        }
        if (!item.inside) {
            report.problems.push_back(item.name + " is not wholly on screen");
        }
        if (!item.hud) {
            continue;
        }
        for (const engine::Rect& cell : report.cells) {
            if (Overlap(item.rect, cell)) {
                report.problems.push_back(item.name + " covers a grid cell");
                // One covered cell is enough, so an item adds at most one such line.
                break;
            }
        }
    }
}

}  // namespace

// Only the corner is converted; width and height carry over, which relies on view and window
// pixels having the same size.
engine::Rect ViewRectToWindow(const engine::Rect& r) {
    const engine::Vector2 origin = engine::Screen::ViewToWindow({r.x, r.y});
    return {origin.x, origin.y, r.width, r.height};
}

ScreenFitReport MeasureScreenFit() {
    ScreenFitReport report;
    report.window = {0, 0, static_cast<float>(engine::Screen::windowWidth()),
                     static_cast<float>(engine::Screen::windowHeight())};
    report.view = {
        static_cast<float>(engine::Screen::viewX()), static_cast<float>(engine::Screen::viewY()),
        static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    MeasureCells(report);
    MeasureControls(report);
    CheckRules(report);
    return report;
}

std::optional<engine::Vector2> DropPoint(const GridPosition& cell, const engine::Vector3& offset) {
    GridManager* grid = GridManager::Instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!grid || !camera) {
        return std::nullopt;
    }
    // Touch input turns the finger into a point on its plane; the block adds its offset to
    // that point and looks for the closest cell. So aim the finger at cell centre - offset.
    const engine::Vector3 centre = grid->GetCellPositionByGridPosition(cell);
    // With a cell centre at x = 4 and an offset of 1.5 the finger aims at 2.5, and the block then
    // comes out at 4. The next line undoes the shift in height, so only x and z move.
    engine::Vector3 aim = centre - offset;
    aim.y = centre.y;
    const engine::Vector3 screen = camera->WorldToScreenPoint(aim);
    return engine::Screen::ViewToWindow({screen.x, screen.y});
}
