#pragma once

#include "ui/editor/SyntaxEditView.h"

class CGhostTextEditContext;

// An editor view over a buffer with ghost rows: the margin numbers real lines and leaves ghost
// rows blank.
class CGhostTextEditView : public CSyntaxEditView
{
    Q_OBJECT
public:
    explicit CGhostTextEditView(QWidget* parent = nullptr);

    CGhostTextEditContext* GetGhostBuffer() const;

    QString LineNumberText(int row) const override;

protected:
};
