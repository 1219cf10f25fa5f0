// The field's self-check finds a grid that was changed and not relinked, in
// each of the ways a layer could forget, and nothing on a relinked one.

#include "framework/field/check/field_consistency.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/field/objects/object_fixture.h"

namespace {

using namespace object_test;

class FieldConsistencyTest : public testing::Test {
 protected:
  // Top row first: a 2 x 2 of carrots beside a lone one, and a two-cell boulder.
  std::unique_ptr<DrawnField> Field() {
    return std::make_unique<DrawnField>(std::vector<std::string>{"cc.rr", "cc.rr", "...c."},
                                        std::map<char, const FieldItemData*>{{'c', carrot_}, {'r', rock_}});
  }
  static std::string Faults(const DrawnField& f) {
    std::string out;
    for (const auto& fault : FindFieldFaults(f.mapInfo))
      out += fault + "\n";
    return out;
  }

  field_test::ItemBook book_;
  const FieldItemData* carrot_ = book_.Crop(book_.CropKind(CropType::Crop_01), 1);
  const FieldItemData* rock_ = book_.Plain(ItemType::Obstacle, 2);
};

TEST_F(FieldConsistencyTest, ARelinkedFieldHasNoFaultAndEachForgottenStepIsFound) {
  ASSERT_EQ(Faults(*Field()), "");
  struct Case {
    const char* forgot;
    std::function<void(FieldCellDataMap&)> change;
    const char* says;
  };
  const Case cases[] = {
      {"a moved cell keeps its old offset",
       [](FieldCellDataMap& m) {
         FieldCellPtr cell = m.GetCell(0, 3);
         m.SetData(0, 3, nullptr);
         m.SetData(0, 2, cell);
       },
       "the cell says it is at (3, 0)"},
      {"a cell taken off without its group", [](FieldCellDataMap& m) { m.SetData(2, 0, nullptr); },
       "a cell of a group is not the one on the grid"},
      {"a new cell never linked",
       [this](FieldCellDataMap& m) { m.SetData(0, 0, std::make_shared<FieldCellData>(carrot_, 1, 0, 0)); },
       "the cell is in no group"},
      {"a cell replaced under its block",
       [this](FieldCellDataMap& m) { m.SetData(1, 1, std::make_shared<FieldCellData>(carrot_, 1, 1, 1)); },
       "the cell's group does not hold it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forgot);
    auto field = Field();
    c.change(field->mapInfo.FieldDataMap());
    EXPECT_NE(Faults(*field).find(c.says), std::string::npos) << Faults(*field);
  }
}

}  // namespace
