#pragma once
// Scroll views: a plain one over its content, and a recycling list that makes cells only for the
// rows in view and hands each the index it shows.

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Selectable.h"

namespace ui {

class ScrollRect : public engine::Component {
 public:
  engine::Transform* Content() const { return m_content.Get(); }
  void SetContent(engine::Transform* pContent) { m_content = pContent; }
  // The bar follows the position; its handle size is the bar's own.
  Scrollbar* VerticalScrollbar() const { return m_verticalScrollbar.Get(); }
  void SetVerticalScrollbar(Scrollbar* pScrollbar);

  // 1 at the top, 0 at the bottom; clamped.
  float VerticalNormalizedPosition() const { return m_fVerticalPosition; }
  void SetVerticalNormalizedPosition(float fPosition);
  // Moves the content up by that many pixels (down when negative), as a drag or the mouse wheel
  // does, within a view of that height over content of that height; false when the content fits.
  bool ScrollBy(float fPixels, float fViewHeight, float fContentHeight);

 private:
  engine::Handle<engine::Transform> m_content;
  engine::Handle<Scrollbar> m_verticalScrollbar;
  float m_fVerticalPosition = 1;
};

// Headless there is no viewport: a fixed number of rows is in view. Cells are made from the template
// under the content (the list's own object unless set) and reused as the view moves; cells not
// needed are deactivated. The position counts rows from the start of the list: the top, or the
// bottom when the order is reversed.
class RecyclingList : public engine::Component {
 public:
  using CellFn = std::function<void(engine::GameObject& cell, int nIndex)>;

  void SetCellTemplate(const engine::Prefab* pTemplate) { m_cellTemplate = pTemplate; }
  void SetContent(engine::Transform* pContent) { m_content = pContent; }
  engine::Transform* Content() const;
  int VisibleRows() const { return m_nVisibleRows; }
  void SetVisibleRows(int nRows);
  int ItemsPerRow() const { return m_nItemsPerRow; }
  void SetItemsPerRow(int nItems);
  // Index 0 at the bottom, the start position at the bottom.
  bool Reversed() const { return m_bReversed; }
  void SetReversed(bool bReversed);

  // Starts at the first row and draws the cells in view.
  void Init(int nCount, CellFn fnCell);
  bool IsInitialized() const { return static_cast<bool>(m_fnCell); }
  int Count() const { return m_nCount; }
  // Keeps the position (pulled back when the list got shorter) and draws the cells in view.
  void SetCount(int nCount);
  void RedrawVisible();
  // Destroys the cells and empties the list; the template and the callback stay.
  void Clear();

  int FirstVisibleRow() const { return m_nFirstRow; }
  void ScrollToRow(int nRow);
  // 1 at the start of the list and 0 at its end (the reverse when reversed).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float fPosition);

  // The drawn cells and their indexes, in index order.
  std::vector<engine::GameObject*> VisibleCells() const;
  std::vector<int> VisibleIndexes() const;
  engine::GameObject* CellForIndex(int nIndex) const;

 private:
  int RowCount() const;
  int LastStartRow() const;

  engine::Handle<const engine::Prefab> m_cellTemplate;
  engine::Handle<engine::Transform> m_content;
  CellFn m_fnCell;
  int m_nCount = 0;
  int m_nFirstRow = 0;
  int m_nVisibleRows = 5;
  int m_nItemsPerRow = 1;
  bool m_bReversed = false;
  bool m_bDrawing = false;
  struct stCell {
    engine::Handle<engine::GameObject> m_object;
    int m_nIndex = -1;
  };
  std::vector<stCell> m_listCells;
};

}  // namespace ui
