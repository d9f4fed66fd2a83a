"""What all groups of art share; docs/art/kit.md gives the tour."""
