#pragma once

class BoardDatabase;

// The settings row and the sample slides of the shipped database.
namespace DemoSlides
{
void write(BoardDatabase& db);
}
