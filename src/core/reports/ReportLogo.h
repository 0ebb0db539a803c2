#pragma once

#include <QRectF>

class QPainter;

// The institute's mark in the title band of every page, drawn as vector shapes so that it stays sharp
// on paper and in PDF files.
namespace ReportLogo {
void paint(QPainter& painter, const QRectF& target);
}
