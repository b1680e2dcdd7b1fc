// An empty program: linking a whole layer into it with only that layer's link line shows that
// the layer uses nothing from a layer it does not link.
int main()
{
    return 0;
}
