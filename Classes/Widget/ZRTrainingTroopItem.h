#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Sprite;
}
class TrainingTroop;
class ZRLongTouchButton;

// One cell of the barracks' queue table: a queue record's portrait, its count, the time left
// of the unit in training, that unit's progress and a remove button. The owner of the table
// tags the picture and the remove button and wires the button's selectors.
class ZRTrainingTroopItem : public eng::TableViewCell {
public:
    // The cell size the barracks' table gives its cells, in design units.
    static constexpr float CellWidth = 130;
    static constexpr float CellHeight = 138;

    static ZRTrainingTroopItem* create();

    bool init() override;

    // Rebuilds the cell for the record. The record is not retained: the table's owner keeps
    // it alive while the cell shows it.
    void setTrainingTroopUnit(TrainingTroop* record);
    // The progress of the unit in training; a unit time of 0 shows a full bar.
    void updateProgress(int unitTime, int elapsed);

    TrainingTroop* getTrainingTroopUnit() const { return record_; }
    // Each null until the cell is filled, or where its picture or font is missing.
    eng::Sprite* getPicture() const { return picture_; }
    ZRLongTouchButton* getRemoveBtn() const { return removeBtn_; }
    eng::ProgressTimer* getProgress() const { return progress_; }
    eng::LabelBMFont* getTimeLabel() const { return timeLabel_; }
    eng::LabelTTF* getCountLabel() const { return countLabel_; }

private:
    ZRTrainingTroopItem() = default;

    void addPicture(int kind, float cellWidth);
    void addRemoveButton(float cellWidth);
    void addProgress(float cellWidth);
    void addTimeLabel(float cellWidth, float cellHeight);
    void addCountLabel(int count, float cellWidth, float cellHeight);

    eng::Sprite* picture_ = nullptr;          // child
    ZRLongTouchButton* removeBtn_ = nullptr;  // child
    eng::ProgressTimer* progress_ = nullptr;  // child
    eng::LabelBMFont* timeLabel_ = nullptr;   // child
    eng::LabelTTF* countLabel_ = nullptr;     // child
    TrainingTroop* record_ = nullptr;         // not held
};
