object Form1
